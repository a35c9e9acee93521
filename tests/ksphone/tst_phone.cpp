// The phone: its start and stop, the stack's trace lines, codec defaults, placing calls with
// automatic redial, SMS parts and call control through the provider.

#include <QtTest/QtTest>

#include "phone/sms/isms.h"
#include "phonefixture.h"
#include "support/capturinglogger.h"

using namespace phonetest;
using ks::phone::ILogin;
using ks::phone::ISMS;

// Exercises the phone as a whole, from starting the stack to the requests it passes to the ACS
// provider. The fixture is only built in init(), so each test decides how far to bring the phone
// up: not at all, with Start(), or with Ready() once it has to place calls. Signals are caught by
// spies attached before the action, and effects inside the stack are read through Sim and Network.
// A test with its own logger calls stopStack() as its last step, and cleanup() then repeats it for
// every test.
Q_DECLARE_METATYPE(ks::phone::IPhone::CallError)

class tst_Phone : public QObject
{
    Q_OBJECT

    // The stack's thread traces while it stops, so a test's own logger must outlive it.
    void stopStack()
    {
        // May run twice for one test, once from its body and once from cleanup(): resetting an
        // empty pointer does nothing and the count is already zero.
        m_fixture.reset();
        QTRY_VERIFY2(Network::LiveStackObjects() == 0, qPrintable(Network::LiveReport()));
    }

private slots:
    void initTestCase_data() { DeliveryRows(); }
    void init() { m_fixture.reset(new PhoneFixture); }
    void cleanup() { stopStack(); }

    void startStopAndStartAgain();
    void transportAndStackSettingsReachTheCore();
    void stopBeforeStartedIsHonoured();
    void failedStartDoesNotBlockLaterLogins();
    void traceLinesAreLoggedWithoutSecrets_data();
    void traceLinesAreLoggedWithoutSecrets();
    void codecPrioritiesAfterStart();
    void callRequestsThePhoneCannotPlace();
    void automaticRedialIsBounded_data();
    void automaticRedialIsBounded();
    void endOfRegistrationDropsCalls();
    void messagesAreSplitIntoParts_data();
    void messagesAreSplitIntoParts();
    void providerRequests_data();
    void providerRequests();
    void providerOutcomes();
    void providerMissing();

private:
    QScopedPointer<PhoneFixture> m_fixture;
};

void tst_Phone::startStopAndStartAgain()
{
    IPhone *phone = m_fixture->phone.data();
    // Attached before the first start, so these counts run over both starts.
    QSignalSpy starting(phone, &IPhone::starting);
    QSignalSpy stopping(phone, &IPhone::stopping);
    QSignalSpy stopped(phone, &IPhone::stopped);
    QVERIFY(m_fixture->Start());
    QCOMPARE(starting.count(), 1);
    phone->Stop();
    QVERIFY(WaitFor(stopped));
    QCOMPARE(stopping.count(), 1);
    // A second start runs in full.
    QVERIFY(m_fixture->Start());
    QCOMPARE(starting.count(), 2);
    // Logging in proves that the second start gave a working phone and not just the right signals.
    QVERIFY(m_fixture->LogIn());
}

void tst_Phone::transportAndStackSettingsReachTheCore()
{
    PHONE_REQUIRE_SCRIPTED_WORLD("reads the stack's record of the core");
    // The transport is chosen before Start(), because the core receives it in the configuration it
    // is created with.
    m_fixture->phone->UseTcpTransport();
    QVERIFY(m_fixture->Start());
    const auto config = Sim::LastCoreConfig();
    QCOMPARE(config.transport, 1u);
    // The phone's getter and the configuration handed to the stack must agree on this parameter.
    QCOMPARE(config.stackParameter, 6u);
    QCOMPARE(m_fixture->phone->GetCoreParameter(), 6);
    // Starting twice hands the settings again but starts the core once.
    QSignalSpy starting(m_fixture->phone.data(), &IPhone::starting);
    // The spy is new, so a count of 0 means that this second Start() did not begin another start.
    m_fixture->phone->Start();
    Network::Settle();
    QCOMPARE(starting.count(), 0);
}

void tst_Phone::stopBeforeStartedIsHonoured()
{
    IPhone *phone = m_fixture->phone.data();
    QSignalSpy started(phone, &IPhone::started);
    QSignalSpy stopped(phone, &IPhone::stopped);
    phone->Start();
    phone->Stop(); // before started() has been delivered
    QVERIFY(WaitFor(stopped));
    // The early Stop() does not cancel the start: started() is still delivered once, and then the
    // phone stops.
    QCOMPARE(started.count(), 1);
    // The early stop must not linger and end this later start as well.
    QVERIFY(m_fixture->Start());
}

void tst_Phone::failedStartDoesNotBlockLaterLogins()
{
    PHONE_REQUIRE_SCRIPTED_WORLD("injects a failure into the stack");
    IPhone *phone = m_fixture->phone.data();
    QSignalSpy failed(phone, &IPhone::failed);
    // Arms a failure of the core's creation, with a code that has to come through unchanged in
    // failed() and in the login's refusal.
    Network::FailNext(QStringLiteral("factory.createCore"), 200013);
    phone->Start();
    QVERIFY(WaitFor(failed));
    QCOMPARE(failed.at(0).at(0).toInt(), 200013);

    // Login in the failed state is answered with the start failure.
    QSignalSpy refused(phone->GetLogin().data(), &ILogin::registerFailed);
    phone->GetLogin()->Login(QStringLiteral("1001@pbx.kavro.net"), QStringLiteral("secret"));
    QVERIFY(WaitFor(refused));
    QCOMPARE(refused.at(0).at(0).toInt(), 200013);
    QCOMPARE(refused.at(0).at(1).toString(), QStringLiteral("Phone start failed!"));

    // A successful start later makes login possible again.
    QVERIFY(m_fixture->Start());
    QVERIFY(m_fixture->LogIn());
}

// The log level is the stack's level plus two in all four rows, for example error 1 becomes 3.
void tst_Phone::traceLinesAreLoggedWithoutSecrets_data()
{
    QTest::addColumn<int>("stackLevel");
    QTest::addColumn<int>("logLevel");
    QTest::newRow("error") << 1 << 3;
    QTest::newRow("warning") << 2 << 4;
    QTest::newRow("notice") << 3 << 5;
    QTest::newRow("info") << 4 << 6;
}

void tst_Phone::traceLinesAreLoggedWithoutSecrets()
{
    PHONE_REQUIRE_SCRIPTED_WORLD("the stack traces on cue");
    QFETCH(int, stackLevel);
    QFETCH(int, logLevel);
    kstest::CapturingLogger log;
    QVERIFY(m_fixture->Start());
    // Drops what the start itself traced, so the searches below see only the injected message.
    log.clear();
    // One message with everything the filter must tell apart: a header to redact, a header to
    // keep, and a body after the blank line. The line ends are CRLF, as in SIP, and the body
    // "secret text" has the 11 characters its Content-Length announces.
    const QString trace =
        QStringLiteral("MESSAGE sip:2002@pbx.kavro.net SIP/2.0\r\n"
                       "Proxy-Authorization: Digest username=\"1001\", response=\"5f2a9c\"\r\n"
                       "Content-Length: 11\r\n"
                       "\r\n"
                       "secret text\r\n");
    QVERIFY(Network::StackTrace(stackLevel, trace));
    QTRY_VERIFY(log.contains(QStringLiteral("MESSAGE sip:2002@pbx.kavro.net")));
    const auto records = log.find(QStringLiteral("MESSAGE sip:2002@pbx.kavro.net"));
    // The text alone is not enough to pick the record, since an error is also written to the main
    // log; the category singles out the stack's own line.
    const auto stackRecord = std::find_if(records.cbegin(), records.cend(),
        [](const auto &r) { return r.category == QLatin1String("ksphone.kavrosip"); });
    QVERIFY(stackRecord != records.cend());
    QCOMPARE(stackRecord->level, logLevel);
    // Carriage returns and the final line break are removed, while the lines inside stay apart.
    QVERIFY(!stackRecord->text.contains(QLatin1Char('\r')));
    QVERIFY(!stackRecord->text.endsWith(QLatin1Char('\n')));
    QVERIFY(stackRecord->text.contains(QLatin1String("Proxy-Authorization: <redacted>")));
    QVERIFY(stackRecord->text.contains(QLatin1String("Content-Length: 11")));
    // Searched in the whole log and not just in this record, because the copy in the main log must
    // leave them out too.
    QVERIFY(!log.anyContains(QStringLiteral("5f2a9c")));
    QVERIFY(!log.anyContains(QStringLiteral("secret text")));
    // Stack errors are repeated in the main log, prefixed with the stack's category.
    const bool inMain = log.contains(QStringLiteral("phone.kavrosipMESSAGE"));
    QCOMPARE(inMain, stackLevel == 1);
    // The logger is a local variable and is gone before cleanup() runs, so the stack is stopped
    // here.
    stopStack();
}

void tst_Phone::codecPrioritiesAfterStart()
{
    QVERIFY(m_fixture->Start());
    QHash<QString, int> priorities;
    // Keyed by the full name with clock rate and channel count, the form in which the stack lists
    // its codecs.
    for (const auto &codec : Sim::Codecs())
        priorities.insert(QString::fromStdString(codec.name), codec.priority);
    // PCMA ranks just above PCMU, 128 against 127.
    QCOMPARE(priorities.value(QStringLiteral("PCMA/8000/1")), 128);
    QCOMPARE(priorities.value(QStringLiteral("PCMU/8000/1")), 127);
    // value() also returns 0 for a name that is not in the table, so this holds whether G729 is
    // listed with priority 0 or not listed at all.
    QCOMPARE(priorities.value(QStringLiteral("G729/8000/1")), 0);
}

void tst_Phone::callRequestsThePhoneCannotPlace()
{
    IPhone *phone = m_fixture->phone.data();
    QSignalSpy failed(phone, &IPhone::callFailed);
    // Not started: there is no SIP account yet.
    phone->MakeCall(QStringLiteral("2002"));
    // The refusal is emitted within MakeCall() itself, so it can be counted without waiting.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(1).value<IPhone::CallError>(), IPhone::CE_FAILED);
    QVERIFY(m_fixture->Ready());
    // The second argument asks for video, which gets an error of its own even though the phone is
    // now ready.
    phone->MakeCall(QStringLiteral("2002"), true);
    QCOMPARE(failed.count(), 2);
    QCOMPARE(failed.at(1).at(1).value<IPhone::CallError>(), IPhone::CE_NO_VIDEO);
    // A refused request must leave no call behind.
    QCOMPARE(phone->GetCallCount(), 0);
}

// Only 486 and 480 lead to a redial. The expected number includes the first attempt, hence 1 +
// MaxRedials; the other codes end after that one call.
void tst_Phone::automaticRedialIsBounded_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("expectedCalls");
    QTest::newRow("busy: redialled up to the limit") << 486 << 1 + MaxRedials;
    QTest::newRow("unavailable: redialled") << 480 << 1 + MaxRedials;
    QTest::newRow("forbidden") << 403 << 1;
    QTest::newRow("not found") << 404 << 1;
    QTest::newRow("declined") << 603 << 1;
    QTest::newRow("cancelled") << 487 << 1;
}

void tst_Phone::automaticRedialIsBounded()
{
    PHONE_REQUIRE_SCRIPTED_WORLD("the far end refuses by script");
    QFETCH(int, code);
    QFETCH(int, expectedCalls);
    QVERIFY(m_fixture->Ready());
    IPhone *phone = m_fixture->phone.data();
    // The script is set for the number and not for one call, so each redial meets the same
    // refusal.
    Sim::SetRemoteScript("2002", { Sim::RemoteStep(Sim::RemoteStep::Refuse, code) });
    phone->MakeCall(QStringLiteral("2002"), false, true, true);
    // Every call ends; wait until nothing is left and nothing new comes.
    QTRY_COMPARE(int(m_fixture->removed.size()), expectedCalls);
    QTRY_COMPARE(phone->GetCallCount(), 0);
    Network::Settle();
    // A redial comes after the previous call has ended, so a surplus one could still be on its
    // way; twice callLongEnd gives it time to show up.
    QTest::qWait(ShortTimings().callLongEnd * 2);
    QCOMPARE(int(m_fixture->removed.size()), expectedCalls);
    // Each call carries the flag, the first attempt as well as the redials.
    for (const ICallPtr &call : m_fixture->removed)
        QVERIFY(call->Repeate());
}

void tst_Phone::endOfRegistrationDropsCalls()
{
    QVERIFY(m_fixture->Ready());
    IPhone *phone = m_fixture->phone.data();
    // Both calls are still being set up, so the end of the registration has to drop calls that
    // were never answered.
    const ICallPtr first = m_fixture->Dial(QStringLiteral("2002"));
    const ICallPtr second = m_fixture->Dial(QStringLiteral("2003"));
    QVERIFY(first && second);
    QSignalSpy status(phone, &IPhone::userStatus);
    phone->GetLogin()->Logout();
    QVERIFY(WaitFor(status));
    // The second argument is the new status, 0 after logging out.
    QCOMPARE(status.at(0).at(1).toInt(), 0);
    // Nobody drops the calls here; Logout() alone must bring both to their removal.
    QVERIFY(m_fixture->WaitRemoved(first));
    QVERIFY(m_fixture->WaitRemoved(second));
}

// The parts are measured in characters, but the limit depends on the script: 700 ASCII letters
// make 560 + 140, 300 Cyrillic ones 280 + 20. In UTF-8 both full parts come to 560 bytes, as
// U+0436 takes two.
void tst_Phone::messagesAreSplitIntoParts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("partSizes");
    QTest::newRow("700 ASCII characters")
        << QString(700, QLatin1Char('a')) << QList<int> { 560, 140 };
    QTest::newRow("300 Cyrillic characters")
        << QString(300, QChar(0x0436)) << QList<int> { 280, 20 };
    // An empty text gives no parts at all, so nothing is sent.
    QTest::newRow("empty") << QString() << QList<int> {};
}

void tst_Phone::messagesAreSplitIntoParts()
{
    PHONE_REQUIRE_SCRIPTED_WORLD("the message server answers by hand");
    QFETCH(QString, text);
    QFETCH(QList<int>, partSizes);
    kstest::CapturingLogger log;
    QVERIFY(m_fixture->Ready());
    // The server is kept from answering, so the test looks at the messages as they were sent and
    // not at any reply.
    Network::MessageServerAnswersItself(false);
    m_fixture->phone->SendSMS(QStringLiteral("2002"), text);
    // The parts exist as soon as SendSMS() returns, while their sending is awaited further down.
    QCOMPARE(int(m_fixture->messages.size()), int(partSizes.size()));
    for (int i = 0; i < partSizes.size(); ++i)
        QCOMPARE(int(m_fixture->messages.at(i)->GetText().size()), partSizes.at(i));
    QTRY_COMPARE(Network::MessagesSent(), int(partSizes.size()));
    // The words of a message are the user's: only sizes are logged.
    if (!text.isEmpty())
        QVERIFY(!log.anyContains(text.left(40)));
    // Stops the stack while the local logger still exists.
    stopStack();
}

// The request is the text the fake provider records for each operation, and failureWord is what
// callFailed must carry when the provider refuses. An empty word means that the refusal is not
// reported through callFailed.
void tst_Phone::providerRequests_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("failureWord");
    QTest::newRow("callback") << "callback"
                              << "Callback(1001, sip:2002@pbx.kavro.net)"
                              << "callback";
    QTest::newRow("hangup") << "hangup"
                            << "Hangup(s1, 7)"
                            << "hangup";
    QTest::newRow("hold") << "hold"
                          << "Hold(s1, 7)"
                          << "hold";
    QTest::newRow("connect") << "connect"
                             << "Connect(s1, 7, 8)"
                             << "connect";
    // Transfer() is called with a fifth argument, 42, that does not appear in the request.
    QTest::newRow("transfer") << "transfer"
                              << "Transfer(s1, flip, 7, 2003)"
                              << "transfer";
    QTest::newRow("recording") << "recording"
                               << "RecordingStart(s1, 7)"
                               << "recording";
    QTest::newRow("conference") << "conference"
                                << "StartConference(1001, 2002, 0)"
                                << "";
    // A member the person asked for and nobody invites is a failure to tell.
    QTest::newRow("add members") << "add"
                                 << "AddMembers(0, s1, 2002, 0)"
                                 << "add member";
}

void tst_Phone::providerRequests()
{
    QFETCH(QString, operation);
    QFETCH(QString, request);
    QFETCH(QString, failureWord);
    QVERIFY(m_fixture->Ready());
    IPhone *phone = m_fixture->phone.data();
    // Taken before the first request, so the provider must already exist once Ready() has
    // returned.
    FakeAcsProvider *provider = m_fixture->acs.provider.data();
    // Wrapped up because the same operation runs twice, first with a provider that accepts and
    // then with one that refuses.
    auto run = [&] {
        if (operation == QLatin1String("callback"))
            phone->Callback(QStringLiteral("1001"), QStringLiteral("<sip:2002@pbx.kavro.net>"));
        else if (operation == QLatin1String("hangup"))
            phone->Hangup(QStringLiteral("s1"), 7);
        else if (operation == QLatin1String("hold"))
            phone->Hold(QStringLiteral("s1"), 7);
        else if (operation == QLatin1String("connect"))
            phone->Connect(QStringLiteral("s1"), 7, 8);
        else if (operation == QLatin1String("transfer"))
            phone->Transfer(
                QStringLiteral("s1"), QStringLiteral("flip"), 7, QStringLiteral("2003"), 42);
        else if (operation == QLatin1String("recording"))
            phone->RecordingStart(QStringLiteral("s1"), 7);
        else if (operation == QLatin1String("conference"))
            phone->MakeAudioConference(QStringLiteral("1001"), { QStringLiteral("2002") });
        else
            phone->AddMembersToCall(QStringLiteral("s1"), { QStringLiteral("2002") });
    };
    QSignalSpy failed(phone, &IPhone::callFailed);
    run();
    // The whole list is compared, so an extra request would fail here as surely as a wrong one.
    QCOMPARE(provider->requests, QStringList { request });
    QCOMPARE(failed.count(), 0);

    // The provider refuses to send: reported under the operation's own word.
    provider->accept = false;
    run();
    QCOMPARE(failed.count(), failureWord.isEmpty() ? 0 : 1);
    if (!failureWord.isEmpty())
        QCOMPARE(failed.at(0).at(0).toString(), failureWord);
    // Both runs must share one provider; a refusal is no reason to create another.
    QCOMPARE(m_fixture->acs.created, 1);
}

void tst_Phone::providerOutcomes()
{
    IPhone *phone = m_fixture->phone.data();
    // The provider is made on first demand, even on a phone that was never started, so one request
    // is needed before its signals can be emitted.
    phone->Hangup(QStringLiteral("s1"), 1); // creates the provider
    FakeAcsProvider *provider = m_fixture->acs.provider.data();
    QSignalSpy failed(phone, &IPhone::callFailed);
    QSignalSpy callbackStarted(phone, &IPhone::callbackStarted);
    QSignalSpy transferred(phone, &IPhone::transferCallSuccess);
    QSignalSpy transferFailed(phone, &IPhone::transferCallFailed);

    emit provider->callbackFailed(404, QStringLiteral("Not Found"));
    emit provider->conferenceFailed(500, QStringLiteral("Error"));
    emit provider->callbackStarted(QStringLiteral("1001"), QStringLiteral("2002"));
    emit provider->transferSucceeded(7);
    emit provider->transferFailed(409, QStringLiteral("Busy"));
    QCOMPARE(failed.count(), 2);
    // A failed callback has its code appended to the word, 404 giving "callback:404"; a failed
    // conference is reported by its word alone.
    QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("callback:404"));
    QCOMPARE(failed.at(1).at(0).toString(), QStringLiteral("audio conference"));
    QCOMPARE(callbackStarted.count(), 1);
    QCOMPARE(transferred.count(), 1);
    QCOMPARE(transferFailed.count(), 1);
    // A failed transfer has a signal of its own, which passes the provider's code on and adds
    // nothing to the callFailed count above.
    QCOMPARE(transferFailed.at(0).at(0).toInt(), 409);
}

void tst_Phone::providerMissing()
{
    kstest::CapturingLogger log;
    IPhone *phone = m_fixture->phone.data();
    // Without a factory no provider can be made, so the requests below have nobody to go to.
    phone->SetACSFactory(nullptr);
    QSignalSpy failed(phone, &IPhone::callFailed);
    phone->Hold(QStringLiteral("s1"), 7);
    phone->MakeAudioConference(QStringLiteral("1001"), { QStringLiteral("2002") });
    // Two requests but one signal: Hold() reports its failure, while the conference emits nothing,
    // in line with its empty word in providerRequests_data.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("hold"));
    // Each request tries anew and logs both lines, first that the factory is missing and then that
    // there is no provider, which makes two of each.
    QCOMPARE(log.find(QStringLiteral("ACS provider factory are not set")).size(), 2);
    QCOMPARE(log.find(QStringLiteral("ACS provider are not set")).size(), 2);
    // Ends the stack's tracing before the local logger is destroyed.
    stopStack();
}

QTEST_MAIN(tst_Phone)
#include "tst_phone.moc"
