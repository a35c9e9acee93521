/*
 * Signs one account in to a scripted service and checks that what the service reports reaches the
 * session's profile, permissions, balance, devices and settings. Tests change the service's state
 * through m_service and then read the result from getters, callbacks or signals of m_session.
 * Changes pushed by the controller are mostly checked on the very next line, so they must arrive
 * before the setter returns; requests sent by the session are answered later and are awaited with
 * a spy or QTRY. Several tests sign in a second session of the same account to see what another
 * device sees. init() and cleanup() give each test a new session on a reset service.
 */
#include "kschattesting.h"

#include "support/temphome.h"

#include <QtCore/QJsonArray>
#include <QtCore/QPointer>

using namespace kschattest;

// Qt Test creates one object for the whole run and calls init() and cleanup() around each test
// slot. The home folder and the controller are therefore shared by the tests, while the session is
// not.
class TestProfile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void featuresAreAskedAndFollowed();
    void subscriptionEndsWithItsContext();
    void permissionsFollowTheService();
    void balanceAndServiceStatus();
    void devicesComeAndGo();
    void endingAnotherDeviceSignsItOut();
    void outgoingLineChangeIsReported();
    void pbxSettingsAreCommitted();
    void yellowPagesFindAndCache();
    void emailSettingsRoundTrip();
    void passwordAndServiceSettings();
    void contactsByPhonesAreBatchedByTheCaller();
    void statisticsAreFlushed();
    void meetingLinkNeedsAToken();

private:
    // Asks the session each time, so no profile pointer is kept here past the reset in cleanup().
    IProfilePtr Profile() const { return m_session->GetProfile(); }

    kstest::TempHome m_home;
    test::Controller m_service;
    // Declared after the controller, so it would also be destroyed before it.
    ISessionPtr m_session;
};

void TestProfile::init()
{
    // The same controller serves the whole run, so what an earlier test configured has to go
    // before the accounts are added.
    m_service.Reset();
    m_service.AddAccount(Alice());
    m_service.AddAccount(Bob());
    // Set before the sign-in, so the session knows 5 as on and 8 as off from the start. Feature 9
    // is left out, and featuresAreAskedAndFollowed() depends on that.
    m_service.SetFeatures(QStringLiteral("u-alice"), { { 5, true }, { 8, false } });
    // The data folder is named after the running test, so a session does not open what another
    // test stored.
    m_session = MakeSession(
        m_home.path() + QStringLiteral("/") + QString::fromLatin1(QTest::currentTestFunction()));
    // A failed check in init() makes Qt Test skip the test function, so the tests may take a
    // signed-in session for granted.
    QVERIFY(LogIn(m_session, Alice()));
}

void TestProfile::cleanup()
{
    // Runs after a failed test too, because a failed QVERIFY merely returns from the test
    // function. The next init() then starts without an old session attached to the service.
    m_session.reset();
}

// Covers the three ways to learn about features: reading the known value, asking the service, and
// subscribing to changes.
void TestProfile::featuresAreAskedAndFollowed()
{
    QVERIFY(Profile()->HasFeature(5));
    QVERIFY(!Profile()->HasFeature(8));
    QVERIFY(!Profile()->HasFeature(9)); // never reported
    QVERIFY(m_session->HasFeature(5));

    QObject context;
    IProfile::FeatureMap asked;
    bool answered = false;
    // The answer comes through the callback after this call returns, so the locals it captures by
    // reference have to stay alive until the wait below has seen it.
    Profile()->RequestFeatures(&context,
        { IProfile::InvitePromotion, IProfile::SmsAndFax, IProfile::SupportTickets },
        [&](const IProfile::FeatureMap &map) {
            asked = map;
            answered = true;
        });
    QTRY_VERIFY(answered);
    QCOMPARE(asked.size(), 2); // 9 is not reported, so it is missing
    QCOMPARE(asked.value(IProfile::InvitePromotion), true);
    // value() returns false for a missing key as well, so it is the size check above that shows
    // feature 8 to be in the map as off.
    QCOMPARE(asked.value(IProfile::SmsAndFax), false);

    QList<IProfile::FeatureMap> seen;
    Profile()->SubscribeFeatures(&context, { IProfile::SmsAndFax },
        [&](const IProfile::FeatureMap &map) { seen.append(map); });
    // Feature 5 goes from on to off while 8 stays off. The subscription names 8 alone, so its
    // callback must stay silent.
    m_service.SetFeatures(QStringLiteral("u-alice"), { { 5, false }, { 8, false } });
    QVERIFY(seen.isEmpty()); // feature 8 did not change
    m_service.SetFeatures(QStringLiteral("u-alice"), { { 5, false }, { 8, true } });
    // Read without waiting: the callback has to run inside SetFeatures(). That is also what gives
    // the isEmpty() check above its meaning.
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.at(0).value(IProfile::SmsAndFax), true);
    QVERIFY(Profile()->HasFeature(8));

    Profile()->UnsubscribeFeatures(&context);
    // Feature 8 changes from on to off here, which would have made a second entry if the
    // subscription were still there.
    m_service.SetFeatures(QStringLiteral("u-alice"), { { 8, false } });
    QCOMPARE(seen.size(), 1);
}

// Callbacks are tied to the life of their context object, so a caller that dies without
// unsubscribing is not called back.
void TestProfile::subscriptionEndsWithItsContext()
{
    int calls = 0;
    auto *context = new QObject;
    Profile()->SubscribeFeatures(
        context, { IProfile::SmsAndFax }, [&](const IProfile::FeatureMap &) { ++calls; });
    // Deleted before feature 8 turns on, a change that would otherwise call the callback.
    delete context;
    m_service.SetFeatures(QStringLiteral("u-alice"), { { 8, true } });
    QCOMPARE(calls, 0);

    // An answer that arrives after its context is gone is dropped as well.
    m_service.SetLatency(QStringLiteral("features.get"), 20);
    // The latency set above holds the answer back long enough for this context to be deleted
    // first.
    auto *late = new QObject;
    Profile()->RequestFeatures(
        late, { IProfile::SmsAndFax }, [&](const IProfile::FeatureMap &) { ++calls; });
    delete late;
    // Waits until the service has really answered. Without this, calls would be 0 simply because
    // nothing had arrived yet.
    QTRY_COMPARE(m_service.AnswerCount(QStringLiteral("features.get")), 1);
    QCOMPARE(calls, 0);
}

void TestProfile::permissionsFollowTheService()
{
    IPermissionsPtr permissions = m_session->GetPermissions();
    // Session and profile hand out the same object, so code may hold either one and see the same
    // changes.
    QCOMPARE(permissions, Profile()->GetPermissions());
    QVERIFY(!permissions->HasPermission(QStringLiteral("info_balance_view")));
    QSignalSpy changed(permissions.data(), &IPermissions::changed);
    QSignalSpy profileChanged(Profile().data(), &IProfile::permissionsChanged);
    m_service.SetPermissions(QStringLiteral("u-alice"),
        { QStringLiteral("info_balance_view"), QStringLiteral("zavez_solvek_chat"),
            QStringLiteral("recording:settings") },
        true);
    // Three permissions arrive in one update and raise one signal, not one for each name.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(profileChanged.count(), 1);
    QVERIFY(permissions->HasPermission(QStringLiteral("info_balance_view")));
    // A null second argument means the same as leaving it out.
    QVERIFY(permissions->HasPermission(QStringLiteral("info_balance_view"), QString()));
    // A permission written as "recording:settings" is asked for in two parts, the name before the
    // colon and the part after it.
    QVERIFY(permissions->HasPermission(QStringLiteral("recording"), QStringLiteral("settings")));
    // Holding "recording:settings" does not grant plain "recording".
    QVERIFY(!permissions->HasPermission(QStringLiteral("recording")));
    QVERIFY(!permissions->HasPermission(QString()));
    QVERIFY(permissions->HasServiceRights());

    // Sends back the very set the session already holds, so the service's update carries nothing
    // new and must not raise changed.
    m_service.SetPermissions(QStringLiteral("u-alice"), permissions->GetPermissions(), true);
    QCOMPARE(changed.count(), 1); // same set: no change
}

void TestProfile::balanceAndServiceStatus()
{
    IBalancePtr balance = Profile()->GetBalance();
    // Until the service reports a balance there is none, which callers can tell apart from an
    // amount of zero.
    QVERIFY(!balance->HasBalance());
    QSignalSpy changed(balance.data(), &IBalance::changed);
    m_service.SetBalance(QStringLiteral("u-alice"), true, 125.5, QStringLiteral("RUB"));
    QCOMPARE(changed.count(), 1);
    QVERIFY(balance->HasBalance());
    QCOMPARE(balance->GetAmount(), 125.5);
    QCOMPARE(balance->GetCurrency(), QStringLiteral("RUB"));

    IServiceStatusPtr services = m_session->GetServiceStatus();
    QSignalSpy servicesChanged(services.data(), &IServiceStatus::changed);
    m_service.SetServiceStatus(QStringLiteral("u-alice"), QStringLiteral("call_recording"), 1);
    QCOMPARE(servicesChanged.count(), 1);
    QCOMPARE(services->GetStatus(QStringLiteral("call_recording")), 1);
    // A service that was never reported reads as 0 and is not an error.
    QCOMPARE(services->GetStatus(QStringLiteral("unknown")), 0);
}

void TestProfile::devicesComeAndGo()
{
    QCOMPARE(Profile()->GetDevices().size(), 1);
    // Keeps the device object alive after its removal from the list, so that the signal's argument
    // can be compared with it below.
    IDevicePtr own = Profile()->GetDevices().at(0);
    QVERIFY(own->IsCurrent());
    QCOMPARE(own->GetStatus()->GetStatus(), int(StatusOnline));

    QSignalSpy removed(Profile().data(), &IProfile::deviceRemoved);
    QSignalSpy devicesChanged(Profile().data(), &IProfile::devicesChanged);
    // The session ends its own device here; endingAnotherDeviceSignsItOut() covers the other case.
    Profile()->DeactivateDevice(own->GetId());
    QTRY_COMPARE(removed.count(), 1);
    QCOMPARE(devicesChanged.count(), 1);
    QVERIFY(Profile()->GetDevices().isEmpty());
    // Compares pointers: the signal carries the same object the list held, not a new one with the
    // same id.
    QCOMPARE(removed.at(0).at(0).value<IDevicePtr>(), own);
}

void TestProfile::endingAnotherDeviceSignsItOut()
{
    // Declared outside the inner block because the second session is needed until the end of the
    // test.
    ISessionPtr other;
    {
        // Another device: the id comes from its own data folder.
        kstest::TempHome elsewhere;
        other = MakeSession(m_home.path() + QStringLiteral("/other"));
    }
    QVERIFY(LogIn(other, Alice()));
    // The first session learns of the second sign-in through an update, so the new device may show
    // up a little later.
    QTRY_COMPARE(Profile()->GetDevices().size(), 2);
    QString otherId;
    // IsCurrent() is seen from m_session, so the device that is not current belongs to the other
    // session.
    for (const IDevicePtr &device : Profile()->GetDevices()) {
        if (!device->IsCurrent())
            otherId = device->GetId();
    }
    QVERIFY(!otherId.isEmpty());

    QSignalSpy unauthorized(other.data(), &ISession::unauthorized);
    // Both sessions are watched, since the point is that the sign-out reaches the ended device and
    // not the one that asked for it.
    QSignalSpy ownUnauthorized(m_session.data(), &ISession::unauthorized);
    QSignalSpy removed(Profile().data(), &IProfile::deviceRemoved);
    Profile()->DeactivateDevice(otherId);
    QVERIFY(unauthorized.wait());
    QCOMPARE(unauthorized.first().at(0).toInt(), int(ErrorUnauthorized));
    QVERIFY(!other->IsOnline());
    // The two sessions are told separately, so the removal needs its own wait after the other one
    // was signed out.
    QTRY_COMPARE(removed.count(), 1);
    QCOMPARE(Profile()->GetDevices().size(), 1);
    QVERIFY(m_session->IsOnline());
    QCOMPARE(ownUnauthorized.count(), 0);
}

void TestProfile::outgoingLineChangeIsReported()
{
    const QList<OutgoingLine> lines = Profile()->GetOutgoingLines();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(1).region, QStringLiteral("sip-uac"));
    IVCardPtr card = Profile()->GetVCard();
    IPBXInfoPtr pbx = card->GetPbxInfo();
    QVERIFY(pbx->GetOutgoingLine().isEmpty());

    QSignalSpy started(card.data(), &IVCard::outgoingLineChangeStarted);
    QSignalSpy failed(card.data(), &IVCard::outgoingLineChangeFailed);
    // The choice is a request: the line counts as pending until the service accepts it, and the
    // old value is kept if it refuses.
    pbx->SetOutgoingLine(QStringLiteral("74950000001"));
    QCOMPARE(started.count(), 1);
    // No events are processed between the call and these checks, so the pending state must be set
    // before SetOutgoingLine() returns.
    QVERIFY(card->IsOutgoingLineChanging());
    QCOMPARE(card->GetPendingOutgoingLine(), QStringLiteral("74950000001"));
    QTRY_COMPARE(pbx->GetOutgoingLine(), QStringLiteral("74950000001"));
    QTRY_VERIFY(!card->IsOutgoingLineChanging());

    // This number is not among the account's lines, so the service refuses it with 400.
    pbx->SetOutgoingLine(QStringLiteral("not-my-line"));
    QVERIFY(failed.wait());
    QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("not-my-line"));
    QCOMPARE(failed.at(0).at(1).toInt(), 400);
    // The refused choice leaves the line accepted earlier in place.
    QCOMPARE(pbx->GetOutgoingLine(), QStringLiteral("74950000001"));
}

void TestProfile::pbxSettingsAreCommitted()
{
    IPBXInfoPtr pbx = Profile()->GetVCard()->GetPbxInfo();
    PhoneLine line;
    line.state = 1;
    line.waitTime = 30;
    line.name = QStringLiteral("sip:desk@pbx.invalid");
    line.schedule = { ScheduleItem { 4, QTime(9, 0), QTime(18, 0), QDate(2026, 1, 2) } };
    pbx->SetPhoneLines({ line });
    pbx->SetScheme(2);
    // Called after both setters, so that one commit carries the phone lines and the scheme.
    Profile()->CommitPbxSettings();

    // A second session with its own folder can know these settings only from the service, which
    // proves that the commit arrived there. The commit itself is not awaited, so the service has
    // to handle it before this session reads the settings.
    ISessionPtr other = MakeSession(m_home.path() + QStringLiteral("/pbx-other"));
    QVERIFY(LogIn(other, Alice()));
    IPBXInfoPtr stored = other->GetProfile()->GetVCard()->GetPbxInfo();
    QCOMPARE(stored->GetScheme(), 2);
    QCOMPARE(stored->GetPhoneLines(), QList<PhoneLine> { line });
}

void TestProfile::yellowPagesFindAndCache()
{
    const QJsonObject info { { QStringLiteral("name"), QStringLiteral("Bakery") } };
    m_service.SetYellowPage(QStringLiteral("74951112233"), info);
    IYellowPagesPtr pages = m_session->GetYellowPages();
    QSignalSpy found(pages.data(), &IYellowPages::found);
    QSignalSpy notFound(pages.data(), &IYellowPages::notFound);
    pages->Find(QStringLiteral("74951112233"));
    QVERIFY(found.wait());
    QCOMPARE(found.at(0).at(0).toString(), QStringLiteral("74951112233"));
    QCOMPARE(found.at(0).at(1).toJsonObject(), info);
    // An unknown number is reported through notFound after a request to the service. It is the
    // second request, next to the one for the bakery.
    pages->Find(QStringLiteral("70000000000"));
    QVERIFY(notFound.wait());

    pages->Find(QStringLiteral("74951112233")); // from the cache
    // Counts with QTRY instead of wait(), which would miss a signal emitted inside Find() itself.
    QTRY_COMPARE(found.count(), 2);
    QCOMPARE(m_service.RequestCount(QStringLiteral("yellowpages.find")), 2);
    // The second argument bypasses the cache: the request count goes from 2 to 3 although the
    // number is known.
    pages->Find(QStringLiteral("74951112233"), true);
    QTRY_COMPARE(found.count(), 3);
    QCOMPARE(m_service.RequestCount(QStringLiteral("yellowpages.find")), 3);
}

void TestProfile::emailSettingsRoundTrip()
{
    m_service.SetEmailSettings(QStringLiteral("u-alice"), QStringLiteral("a@example.invalid"), 3);
    QSignalSpy received(m_session.data(), &ISession::receivedEmailSettings);
    m_session->RequestEmailSettings();
    QVERIFY(received.wait());
    QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("a@example.invalid"));
    QCOMPARE(received.at(0).at(1).toInt(), 3);

    // A second session of the same account plays the device that makes the change, while m_session
    // plays the one that hears of it.
    ISessionPtr other = MakeSession(m_home.path() + QStringLiteral("/email-other"));
    QVERIFY(LogIn(other, Alice()));
    QSignalSpy pushed(m_session.data(), &ISession::emailNotificationUpdate);
    QSignalSpy ownPush(other.data(), &ISession::emailNotificationUpdate);
    QSignalSpy ok(other.data(), &ISession::emailNotificationUpdateSuccessful);
    other->UpdateEmailNotification(7, QStringLiteral("b@example.invalid"));
    QVERIFY(ok.wait());
    // The push to the other device and the answer to the sender are independent, so the push is
    // awaited separately.
    QTRY_COMPARE(pushed.count(), 1);
    QCOMPARE(pushed.at(0).at(1).toInt(), 7);
    QCOMPARE(ownPush.count(), 0); // the sender is not told its own change

    QSignalSpy refused(other.data(), &ISession::emailNotificationUpdateFailed);
    // The service accepts 7 but answers 5 with 400, which has to reach the failure signal.
    other->UpdateEmailNotification(5, QStringLiteral("b@example.invalid"));
    QVERIFY(refused.wait());
    QCOMPARE(refused.at(0).at(0).toInt(), 400);

    // The injected error applies to the next email.get request.
    m_service.FailNext(QStringLiteral("email.get"), 500, QStringLiteral("down"));
    QSignalSpy getFailed(m_session.data(), &ISession::getEmailSettingsFailed);
    m_session->RequestEmailSettings();
    QVERIFY(getFailed.wait());
}

void TestProfile::passwordAndServiceSettings()
{
    QSignalSpy rules(m_session.data(), &ISession::passwordSettingsReceived);
    m_session->RequestPasswordSettings(QStringLiteral("P-100"));
    QVERIFY(rules.wait());
    QCOMPARE(rules.at(0).at(0).value<PasswordSettings>().minLength, 8);

    // The same request succeeded a moment ago, so the failure below can come only from this
    // injected error.
    m_service.FailNext(QStringLiteral("password.settings"), 500);
    QSignalSpy failed(m_session.data(), &ISession::passwordSettingsFailed);
    m_session->RequestPasswordSettings(QStringLiteral("P-100"));
    QVERIFY(failed.wait());

    m_service.SetServiceSetting(QStringLiteral("SRTP_ENCRYPTION"), true);
    // Starts at -1 so that a callback with false, stored as 0, could be told from no callback at
    // all.
    int value = -1;
    QString error;
    m_session->RequestServiceSetting(
        QStringLiteral("SRTP_ENCRYPTION"), [&](bool v) { value = v; },
        [&](const QString &e) { error = e; });
    QTRY_COMPARE(value, 1);
    m_session->RequestServiceSetting(
        QStringLiteral("NOPE"), [&](bool v) { value = v; }, [&](const QString &e) { error = e; });
    QTRY_VERIFY(!error.isEmpty());
    // For an unknown setting the error callback runs in place of the value callback; a false
    // passed to the latter would have turned value into 0.
    QCOMPARE(value, 1);
}

void TestProfile::contactsByPhonesAreBatchedByTheCaller()
{
    const QJsonArray owners { QJsonObject { { QStringLiteral("name"), QStringLiteral("Corp") },
        { QStringLiteral("source_id"), QJsonObject { { QStringLiteral("id"), 1 } } } } };
    m_service.SetDirectoryContacts(QStringLiteral("74957770000"), owners);
    QSignalSpy found(m_session.data(), &ISession::contactsByPhoneFound);
    QVERIFY(m_session->FindContactsByPhones(
        { QStringLiteral("74957770000"), QStringLiteral("1") }, QStringLiteral("c1")));
    QVERIFY(found.wait());
    const QJsonObject answer = found.at(0).at(0).toJsonObject();
    // The number "1" has no owner and is left out of the answer instead of being mapped to an
    // empty array.
    QCOMPARE(answer.keys(), QStringList { QStringLiteral("74957770000") });
    QCOMPARE(answer.value(QStringLiteral("74957770000")).toArray(), owners);

    // Builds 101 numbers, "0" to "100", which is too many for one call. The request is refused as
    // a whole and not cut, so a caller with a long list has to split it.
    QStringList many;
    for (int i = 0; i < 101; ++i)
        many.append(QString::number(i));
    QVERIFY(!m_session->FindContactsByPhones(many, QString()));
    QVERIFY(!m_session->FindContactsByPhones({}, QString()));
    m_session->Logout(false);
    // Offline the call returns false at once and sends nothing to wait for.
    QVERIFY(!m_session->FindContactsByPhones({ QStringLiteral("1") }, QString()));
}

void TestProfile::statisticsAreFlushed()
{
    m_session->SendStatistics(
        QStringLiteral("call"), QJsonObject { { QStringLiteral("duration"), 12 } });
    m_session->SendSystemInfo(
        QStringLiteral("cpu"), QStringLiteral("snd"), QStringLiteral("gpu"), QStringLiteral("8G"));
    // Records are collected in the session and reach the service with a flush.
    QVERIFY(m_service.Statistics(QStringLiteral("u-alice")).isEmpty());
    QSignalSpy sent(m_session.data(), &ISession::statSent);
    m_session->FlushStatistics();
    QVERIFY(sent.wait());
    const QList<QJsonObject> records = m_service.Statistics(QStringLiteral("u-alice"));
    // One flush sends both records in the order they were queued; the system info travels as an
    // ordinary record with its own type.
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.at(0).value(QStringLiteral("type")).toString(), QStringLiteral("call"));
    QCOMPARE(records.at(1).value(QStringLiteral("type")).toString(), QStringLiteral("systemInfo"));

    m_session->FlushStatistics(); // nothing pending: still answered
    QVERIFY(sent.wait());
    m_session->Logout(false);
    m_session->FlushStatistics(); // offline: answered, so a logout never waits for nothing
    QVERIFY(sent.wait());
}

void TestProfile::meetingLinkNeedsAToken()
{
    QSignalSpy created(m_session.data(), &ISession::vcsLinkCreated);
    QSignalSpy failed(m_session.data(), &ISession::vcsLinkCreationFailed);
    QSignalSpy expired(m_session.data(), &ISession::vcsLinkAuthTokenExpired);
    m_session->RequestVcsLink(QStringLiteral("vpbx-token"));
    QVERIFY(created.wait());
    QVERIFY(created.at(0).at(0).toString().startsWith(QStringLiteral("https://")));
    // An empty token is treated like an expired one, so the caller gets both the failure and the
    // signal to renew the token.
    m_session->RequestVcsLink(QString());
    QVERIFY(failed.wait());
    // Read without a wait of its own: it must have been emitted by the time the wait for the
    // failure returns.
    QCOMPARE(expired.count(), 1);
}

QTEST_GUILESS_MAIN(TestProfile)
#include "tst_profile.moc"
