#pragma once

// The client around the call pages' objects: the telephony engine on the simulated SIP
// stack, the call-card manager, and the client context over them, with the notices, events,
// links and programs they produce recorded for the test.

#include <QtCore/QTemporaryDir>

#include "ksphone/phonefixture.h"
#include "libks/call/callcardmanager.h"
#include "models/glue/callglue.h"
#include "qmlapp/clientcontext.h"
#include "settings/profilesettings/profilesettings.h"
#include "support/fakes/scriptedcall.h"

namespace calltest {

/// Waits for the condition while the SIP world answers; false when it never held.
template<class Condition>
bool WaitUntil(Condition condition)
{
    QDeadlineTimer deadline(phonetest::Patience());
    while (!condition() && !deadline.hasExpired()) {
        phonetest::Network::Settle();
        QTest::qWait(5);
    }
    return condition();
}

/// A scripted call that also records the operations the call card asks of it.
class CardCall : public kstest::fakes::ScriptedCall
{
public:
    QString dtmf;
    bool recording = false;
    bool repeat = false;
    int recordSeconds = 0;
    bool videoCall = false;

    using ScriptedCall::Dial;

    QString GetDialedDTMF() const override { return dtmf; }
    bool IsRecording() const override { return recording; }
    int GetRecordDuration() const override { return recordSeconds; }
    bool Repeate() const override { return repeat; }
    void Dial(const QString &digits) override
    {
        operations.append(QStringLiteral("Dial(%1)").arg(digits));
        dtmf += digits;
        emit dtmfDialed(digits.isEmpty() ? QChar() : digits.back());
    }
    void StartRecord() override { operations.append(QStringLiteral("StartRecord")); }
    void Transfer() override { operations.append(QStringLiteral("Transfer")); }
    void SetRepeate(bool on) override
    {
        operations.append(QStringLiteral("SetRepeate(%1)").arg(on ? "true" : "false"));
        repeat = on;
    }
    bool AddToConference(const QStringList &members) override
    {
        operations.append(QStringLiteral("AddToConference(%1)").arg(members.join(',')));
        return true;
    }
};

/// What the client's services were asked for, and the outside world they ask.
struct Client
{
    QTemporaryDir folder;
    ProfileSettings profile { folder.filePath(QStringLiteral("settings.ini")) };
    QStringList errors;
    QStringList warnings;
    /// Information notices, as "title|text".
    QStringList messages;
    /// Analytics events, as "category/action".
    QStringList events;
    QList<QUrl> opened;
    /// Programs started, as "program|arguments".
    QStringList started;
    /// What a search of PATH finds, whatever the program.
    QString installedProgram;
    Glue::CallGlue glue;

    ks::gui::callcard::CallCardManager::Services CardServices(ks::phone::IPhone *phone)
    {
        ks::gui::callcard::CallCardManager::Services services;
        services.phone = phone;
        services.profile = [this] { return &profile; };
        services.checkSipLogin = [] { return true; };
        services.checkVpbxLogin = [] { return true; };
        services.isRegistered = [] { return true; };
        services.ownSipId = [] { return QStringLiteral("1001@pbx.kavro.net"); };
        services.showError = [this](const QString &text) { errors.append(text); };
        services.sendEvent = [this](const QString &category, const QString &action,
                                 const QString &) { events.append(category + "/" + action); };
        return services;
    }
};

/// The client context as the call pages' objects see it: the services the test gives (none
/// unless given), with what the objects ask of the client recorded in its Client.
class Context : public QmlApp::ClientContext
{
public:
    explicit Context(Client &client, ks::phone::IPhone *phone = nullptr,
        ks::gui::callcard::CallCardManager *cards = nullptr)
        : QmlApp::ClientContext(Parts())
        , phoneGiven(phone)
        , cardsGiven(cards)
        , callGlueGiven(&client.glue)
        , m_client(client)
    {
    }

    ks::phone::IPhone *phoneGiven = nullptr;
    ks::gui::callcard::CallCardManager *cardsGiven = nullptr;
    ks::gui::calllog::CallLogWidgetManager *callLogGiven = nullptr;
    ks::login::Login *loginGiven = nullptr;
    VideoCallManager *videoCallsGiven = nullptr;
    Glue::CallGlue *callGlueGiven = nullptr;
    Glue::UiGlue *uiGiven = nullptr;
    InteractionIncubator *incubatorGiven = nullptr;
    /// Where voice messages go; empty: the signed-in chat session's.
    QString voiceFolder;

    ks::phone::IPhone *phone() const override { return phoneGiven; }
    ks::gui::callcard::CallCardManager *callCards() const override { return cardsGiven; }
    ks::gui::calllog::CallLogWidgetManager *callLog() const override { return callLogGiven; }
    ks::login::Login *login() const override { return loginGiven; }
    VideoCallManager *videoCalls() const override { return videoCallsGiven; }
    Glue::CallGlue *callGlue() const override { return callGlueGiven; }
    Glue::UiGlue *ui() const override { return uiGiven; }
    InteractionIncubator *incubator() const override { return incubatorGiven; }
    QString voiceMessagesFolder() const override
    {
        return voiceFolder.isEmpty() ? ClientContext::voiceMessagesFolder() : voiceFolder;
    }

    void showError(const QString &text) const override { m_client.errors.append(text); }
    void showWarning(const QString &text) const override { m_client.warnings.append(text); }
    void notify(Notice kind, const QString &title, const QString &text) const override
    {
        if (kind == Notice::Message)
            m_client.messages.append(title + QLatin1Char('|') + text);
        else
            ClientContext::notify(kind, title, text);
    }
    void sendEvent(const QString &category, const QString &action) const override
    {
        m_client.events.append(category + "/" + action);
    }
    void openExternal(const QUrl &url) const override { m_client.opened.append(url); }
    QString findProgram(const QString &) const override { return m_client.installedProgram; }
    bool startDetached(const QString &program, const QStringList &arguments) const override
    {
        m_client.started.append(program + QLatin1Char('|') + arguments.join(QLatin1Char(' ')));
        return true;
    }

private:
    Client &m_client;
};

} // namespace calltest
