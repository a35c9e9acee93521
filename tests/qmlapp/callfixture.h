#pragma once

// The client around the call pages' objects: the telephony engine on the simulated SIP
// stack, the call-card manager, and the recording client context over them, with the
// notices, events, links and programs they produce in the client's log.

#include <QtCore/QTemporaryDir>

#include "ksphone/phonefixture.h"
#include "libks/call/callcardmanager.h"
#include "models/glue/callglue.h"
#include "phonescripted/scriptedcall.h"
#include "recordingcontext.h"
#include "settings/profilesettings/profilesettings.h"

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
class CardCall : public ks::phone::scripted::ScriptedCall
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
    /// What the contexts over this client and its call cards were asked, in order (see
    /// RecordingContext::asked); it outlives the contexts.
    QStringList asked;
    Glue::CallGlue glue;

    QStringList errors() const { return qmlapptest::AskedFor(asked, QStringLiteral("error")); }
    QStringList warnings() const { return qmlapptest::AskedFor(asked, QStringLiteral("warning")); }
    /// Information notices, as "title|text".
    QStringList messages() const { return qmlapptest::AskedFor(asked, QStringLiteral("notice")); }
    /// Analytics events, as "category/action".
    QStringList events() const { return qmlapptest::AskedFor(asked, QStringLiteral("event")); }
    QList<QUrl> opened() const
    {
        QList<QUrl> links;
        for (const QString &link : qmlapptest::AskedFor(asked, QStringLiteral("open")))
            links.append(QUrl(link));
        return links;
    }
    /// Programs started, as "program|arguments".
    QStringList started() const { return qmlapptest::AskedFor(asked, QStringLiteral("start")); }

    ks::gui::callcard::CallCardManager::Services CardServices(ks::phone::IPhone *phone)
    {
        ks::gui::callcard::CallCardManager::Services services;
        services.phone = phone;
        services.profile = [this] { return &profile; };
        services.checkSipLogin = [] { return true; };
        services.checkVpbxLogin = [] { return true; };
        services.isRegistered = [] { return true; };
        services.ownSipId = [] { return QStringLiteral("1001@pbx.kavro.net"); };
        services.showError = [this](const QString &text) { asked.append("error " + text); };
        services.sendEvent = [this](
                                 const QString &category, const QString &action, const QString &) {
            asked.append("event " + category + "/" + action);
        };
        return services;
    }
};

/// The client context as the call pages' objects see it: the services the test gives (none
/// unless given), recording what the objects ask of the client in its Client's log.
class Context : public qmlapptest::RecordingContext
{
public:
    explicit Context(Client &client, ks::phone::IPhone *phone = nullptr,
        ks::gui::callcard::CallCardManager *cards = nullptr)
        : qmlapptest::RecordingContext(client.asked)
        , phoneGiven(phone)
        , cardsGiven(cards)
        , callGlueGiven(&client.glue)
    {
    }

    ks::phone::IPhone *phoneGiven = nullptr;
    ks::gui::callcard::CallCardManager *cardsGiven = nullptr;
    ks::gui::calllog::CallLogWidgetManager *callLogGiven = nullptr;
    ks::login::Login *loginGiven = nullptr;
    Glue::CallGlue *callGlueGiven = nullptr;
    Glue::UiGlue *uiGiven = nullptr;
    InteractionIncubator *incubatorGiven = nullptr;
    /// Where voice messages go; empty: the signed-in chat session's.
    QString voiceFolder;

    ks::phone::IPhone *phone() const override { return phoneGiven; }
    ks::gui::callcard::CallCardManager *callCards() const override { return cardsGiven; }
    ks::gui::calllog::CallLogWidgetManager *callLog() const override { return callLogGiven; }
    ks::login::Login *login() const override { return loginGiven; }
    Glue::CallGlue *callGlue() const override { return callGlueGiven; }
    Glue::UiGlue *ui() const override { return uiGiven; }
    InteractionIncubator *incubator() const override { return incubatorGiven; }
    QString voiceMessagesFolder() const override
    {
        return voiceFolder.isEmpty() ? ClientContext::voiceMessagesFolder() : voiceFolder;
    }
};

} // namespace calltest
