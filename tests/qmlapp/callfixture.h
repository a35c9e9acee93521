#pragma once

// The client around the call pages' objects: the telephony engine on the simulated SIP
// stack, the call-card manager, and the call pages' services over them, with the notices,
// events, links and programs they produce recorded for the test.

#include <QtCore/QTemporaryDir>

#include "ksphone/phonefixture.h"
#include "libks/call/callcardmanager.h"
#include "models/glue/callglue.h"
#include "qmlapp/services/callservices.h"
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

struct Client
{
    QTemporaryDir folder;
    ProfileSettings profile { folder.filePath(QStringLiteral("settings.ini")) };
    QStringList errors;
    QStringList events;
    QList<QUrl> opened;
    QStringList started;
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

    QmlApp::CallServices::Parts Parts(
        ks::phone::IPhone *phone, ks::gui::callcard::CallCardManager *cards)
    {
        QmlApp::CallServices::Parts parts;
        parts.phone = [phone] { return phone; };
        parts.callCards = [cards] { return cards; };
        parts.sendEvent = [this](const QString &category, const QString &action, const QString &) {
            events.append(category + "/" + action);
        };
        parts.showError = [this](const QString &text) { errors.append(text); };
        parts.openUrl = [this](const QUrl &url) { opened.append(url); };
        parts.findProgram = [this](const QString &) { return installedProgram; };
        parts.startDetached = [this](const QString &program, const QStringList &arguments) {
            started.append(program + QLatin1Char('|') + arguments.join(QLatin1Char(' ')));
            return true;
        };
        parts.callGlue = &glue;
        return parts;
    }
};

} // namespace calltest
