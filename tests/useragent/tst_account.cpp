#include <QtTest/QtTest>

#include "KavroSIP/ids.h"
#include "support/temphome.h"
#include "uanetwork.h"
#include "useragent/account/caccount.h"
#include "useragent/callinfo/icallinfo.h"
#include "useragent/callinfo/icallrecordinfo.h"

using namespace uatest;

class TestAccount : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { DeliveryRows(); }
    void initTestCase()
    {
        if (!OverNetwork())
            return;
        if (!kstest::fakes::SipRegistrar::isInstalled())
            QSKIP("kamailio is not installed");
        QVERIFY2(m_registrar.start(), qPrintable(m_registrar.errorString()));
    }
    void init()
    {
        StartWorld();
        m_session.params =
            OverNetwork() ? NetworkParams(m_registrar, QStringLiteral("1001")) : DefaultParams();
    }
    void cleanup()
    {
        m_session.Stop();
        m_farEnd.reset();
        m_farCore.reset();
        UA_VERIFY_NO_STACK_OBJECTS();
    }

    void registerBeforeCoreRuns();
    void registerAndUnregister();
    void registrationRefused_data();
    void registrationRefused();
    void wrongPasswordFailsRegistration();
    void registrationLostAndRecovered();
    void unregistrationRefused_data();
    void unregistrationRefused();
    void pendingCredentialsReachRegister_data();
    void pendingCredentialsReachRegister();
    void setParamsOrdersPorts();
    void localPortsAndOptions();
    void buildUri_data();
    void buildUri();
    void textMessages();
    void presence();
    void notifications();
    void destructionDetachesAndUnregisters();

private:
    /// Over the network: a user agent of our own registered as 2002, the far end.
    bool StartFarEnd();

    kstest::TempHome m_home;
    Session m_session;
    // The network's side (over the network back end only).
    kstest::fakes::SipRegistrar m_registrar { { NetworkAccount("1001"), NetworkAccount("2002") },
        QStringLiteral("pbx.test") };
    KUA::ICorePtr m_farCore;
    KUA::IAccountPtr m_farEnd;
};

bool TestAccount::StartFarEnd()
{
    return StartAgent(m_registrar, QStringLiteral("2002"), &m_farCore, &m_farEnd);
}

void TestAccount::registerBeforeCoreRuns()
{
    KUA::ICorePtr core = KUA::CoreCreateInstance();
    KUA::IAccountPtr account = core->CreateAccount(DefaultParams());
    QCOMPARE(account->GetCore(), core);
    QSignalSpy changes(account.data(), &KUA::IAccount::regStateChanged);
    QCOMPARE(account->Register(), KavroSIP::Result::AccountNotCreated);
    QCOMPARE(account->Update(), KavroSIP::Result::AccountNotCreated);
    QCOMPARE(account->UnRegister(), 0);
    QCOMPARE(account->GetRegState(), 0);
    QVERIFY(account->GetRegStatusText().isEmpty());
    QCOMPARE(account->GetStackValue(), 0xffffffffu);
    QCOMPARE(account->SendSMS(QStringLiteral("2002"), QStringLiteral("hi"), nullptr),
        KavroSIP::Result::NoStackObject);
    QVERIFY(!account->SubscribeToPresence(QStringLiteral("sip:2002@pbx.test")));
    QVERIFY(!account->MakeCall(QStringLiteral("2002"), false, true));
    Settle();
    QCOMPARE(changes.count(), 0);
}

void TestAccount::registerAndUnregister()
{
    QVERIFY(m_session.Start());
    KUA::IAccount *account = m_session.account.data();
    QSignalSpy changes(account, &KUA::IAccount::regStateChanged);
    QSignalSpy registering(account, &KUA::IAccount::registering);
    QSignalSpy registered(account, &KUA::IAccount::registered);
    QCOMPARE(account->Register(), 0);
    QVERIFY(WaitFor(registered));
    QCOMPARE(registering.count(), 1);
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(0).at(0).toInt(), 2);
    QCOMPARE(changes.at(1), (QList<QVariant> { 1, 200, QStringLiteral("OK") }));
    QCOMPARE(account->GetRegState(), 1);
    QCOMPARE(account->GetRegStatusCode(), 200);
    QCOMPARE(account->GetRegStatusText(), QStringLiteral("OK"));

    if (OverNetwork()) {
        // The registrar holds our binding: a message for 1001 reaches us, then no longer.
        QVERIFY(StartFarEnd());
        QSignalSpy received(account, &KUA::IAccount::smsReceived);
        QCOMPARE(MessageStatus(m_farEnd, QStringLiteral("1001")).first, 200);
        QVERIFY(WaitFor(received));
        QSignalSpy unregistered(account, &KUA::IAccount::unregistered);
        QCOMPARE(account->UnRegister(), 0);
        QVERIFY(WaitFor(unregistered));
        QCOMPARE(account->GetRegState(), 0);
        QCOMPARE(MessageStatus(m_farEnd, QStringLiteral("1001")), NobodyRegistered());
        return;
    }
    const Sim::AccountSnapshot sent = Sim::Account(m_session.AccountId());
    QCOMPARE(sent.userName, std::string("1001"));
    QCOMPARE(sent.password, std::string("secret"));
    QCOMPARE(sent.registrar, std::string("pbx.test"));
    QCOMPARE(sent.outboundProxy, std::string("proxy.pbx.test"));
    QCOMPARE(sent.registrationExpires, 300u);
    QCOMPARE(sent.secondTimerValue, 15u);
    QCOMPARE(sent.thirdTimerValue, 5u);
    QCOMPARE(sent.keepAliveInterval, 30u);
    QCOMPARE(sent.transportOptionOff, 0);
    QCOMPARE(sent.secondOptionOff, 1);
    QVERIFY(sent.reservedZero);
    QCOMPARE(sent.handlerVersion, 4); // the newest callbacks are admitted to
    Sim::SetStackValue(m_session.AccountId(), 77);
    QCOMPARE(account->GetStackValue(), 77u);

    QSignalSpy unregistering(account, &KUA::IAccount::unregistering);
    QSignalSpy unregistered(account, &KUA::IAccount::unregistered);
    QCOMPARE(account->UnRegister(), 0);
    QVERIFY(WaitFor(unregistered));
    QCOMPARE(unregistering.count(), 1);
    QCOMPARE(account->GetRegState(), 0);
}

void TestAccount::registrationRefused_data()
{
    QTest::addColumn<bool>("final");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("failed") << true << 403 << "Forbidden";
    QTest::newRow("error while retrying") << false << 503 << QString::fromUtf8("Недоступен");
}

void TestAccount::registrationRefused()
{
    UA_SCRIPTED_ONLY("a registrar that refuses on cue");
    QFETCH(bool, final);
    QFETCH(int, code);
    QFETCH(QString, text);

    Sim::SetRegistrarMode(Sim::ServerMode::Manual);
    QVERIFY(m_session.Start());
    KUA::IAccount *account = m_session.account.data();
    QSignalSpy registering(account, &KUA::IAccount::registering);
    QSignalSpy failed(account, &KUA::IAccount::registerFailed);
    QSignalSpy error(account, &KUA::IAccount::registerError);
    QSignalSpy unregistered(account, &KUA::IAccount::unregistered);
    QCOMPARE(account->Register(), 0);
    QVERIFY(WaitFor(registering));
    QVERIFY(Sim::RejectRegistration(m_session.AccountId(), code, text.toStdString(), final));
    QSignalSpy &reported = final ? failed : error;
    QVERIFY(WaitFor(reported));
    QCOMPARE(reported.first(), (QList<QVariant> { final ? 0 : 2, code, text }));
    if (final)
        QVERIFY(WaitFor(unregistered));
    Settle();
    QCOMPARE((final ? error : failed).count(), 0);
    QCOMPARE(account->GetRegState(), final ? 0 : 2);
}

void TestAccount::wrongPasswordFailsRegistration()
{
    Sim::SetCredentials("1001", "other");
    m_session.params.password = QStringLiteral("wrong");
    QVERIFY(m_session.Start());
    QSignalSpy failed(m_session.account.data(), &KUA::IAccount::registerFailed);
    QCOMPARE(m_session.account->Register(), 0);
    QVERIFY(WaitFor(failed));
    // The scripted registrar forbids; a digest registrar challenges once more.
    QCOMPARE(failed.first().at(1).toInt(), OverNetwork() ? 401 : 403);
    QCOMPARE(m_session.account->GetRegState(), 0);
}

void TestAccount::registrationLostAndRecovered()
{
    UA_SCRIPTED_ONLY("a registrar that answers by hand and loses the binding on cue");
    Sim::SetRegistrarMode(Sim::ServerMode::Manual);
    QVERIFY(m_session.Start());
    KUA::IAccount *account = m_session.account.data();
    QSignalSpy registered(account, &KUA::IAccount::registered);
    QSignalSpy registering(account, &KUA::IAccount::registering);
    QSignalSpy error(account, &KUA::IAccount::registerError);
    QCOMPARE(account->Register(), 0);
    QVERIFY(WaitFor(registering));
    QVERIFY(!Sim::LoseRegistration(m_session.AccountId(), 408, "Request Timeout")); // not yet
    QVERIFY(Sim::AcceptRegistration(m_session.AccountId()));
    QVERIFY(WaitFor(registered));

    QVERIFY(Sim::LoseRegistration(m_session.AccountId(), 408, "Request Timeout"));
    QVERIFY(WaitFor(error));
    QCOMPARE(error.first(), (QList<QVariant> { 2, 408, QStringLiteral("Request Timeout") }));
    QVERIFY(WaitFor(registering, 2));
    QVERIFY(Sim::AcceptRegistration(m_session.AccountId()));
    QVERIFY(WaitFor(registered, 2));
    QCOMPARE(account->GetRegState(), 1);
}

void TestAccount::unregistrationRefused_data()
{
    QTest::addColumn<bool>("final");
    QTest::newRow("failed") << true;
    QTest::newRow("error") << false;
}

void TestAccount::unregistrationRefused()
{
    UA_SCRIPTED_ONLY("a registrar that refuses the un-REGISTER on cue");
    QFETCH(bool, final);
    Sim::SetUnregisterMode(Sim::ServerMode::Manual);
    QVERIFY(m_session.Start());
    QVERIFY(m_session.Register());
    KUA::IAccount *account = m_session.account.data();
    QSignalSpy unregistering(account, &KUA::IAccount::unregistering);
    QSignalSpy failed(account, &KUA::IAccount::unRegisterFailed);
    QSignalSpy error(account, &KUA::IAccount::unRegisterError);
    QCOMPARE(account->UnRegister(), 0);
    QVERIFY(WaitFor(unregistering));
    QVERIFY(Sim::RejectUnregistration(m_session.AccountId(), 500, "Server Internal Error", final));
    QSignalSpy &reported = final ? failed : error;
    QVERIFY(WaitFor(reported));
    QCOMPARE(reported.first(),
        (QList<QVariant> { final ? 0 : 3, 500, QStringLiteral("Server Internal Error") }));
    QVERIFY(Sim::CompleteUnregistration(m_session.AccountId()) == !final);
}

void TestAccount::pendingCredentialsReachRegister_data()
{
    QTest::addColumn<bool>("transportOption");
    QTest::addColumn<bool>("live");
    QTest::newRow("transport option applied live") << true << true;
    QTest::newRow("account option applied live") << false << true;
    QTest::newRow("transport option stored") << true << false;
    QTest::newRow("account option stored") << false << false;
}

void TestAccount::pendingCredentialsReachRegister()
{
    UA_SCRIPTED_ONLY("the account record the stack was given, and hidden interfaces");
    QFETCH(bool, transportOption);
    QFETCH(bool, live);

    Sim::SetCredentials("1001", "fresh");
    QVERIFY(m_session.Start());
    KUA::IAccount *account = m_session.account.data();
    QCOMPARE(account->Update(), 0); // the stack account gets the old password
    QCOMPARE(Sim::Account(m_session.AccountId()).password, std::string("secret"));
    if (!live)
        Sim::HideInterface(
            transportOption ? KavroSIP::Iid::AccountTransport : KavroSIP::Iid::AccountOption);

    account->SetPassword(QStringLiteral("fresh"));
    // The option equals what the account has: it has nothing of its own to send.
    if (transportOption)
        QVERIFY(account->SetTransportOption(1));
    else
        QVERIFY(account->SetAccountOption(0));
    QVERIFY(m_session.Register());
    QCOMPARE(Sim::Account(m_session.AccountId()).password, std::string("fresh"));
    QCOMPARE(Sim::Account(m_session.AccountId()).updates, 1);
}

void TestAccount::setParamsOrdersPorts()
{
    UA_SCRIPTED_ONLY("the account record the stack was given");
    QVERIFY(m_session.Start());
    KUA::AccountParams params = DefaultParams();
    params.localPortFirst = 5062;
    params.localPortLast = 5060;
    params.displayText = QStringLiteral("Иван");
    QVERIFY(m_session.account->SetParams(params));
    QCOMPARE(m_session.account->GetParams().localPortFirst, 5060u);
    QCOMPARE(m_session.account->GetParams().localPortLast, 5062u);
    const Sim::AccountSnapshot sent = Sim::Account(Sim::LastAccount());
    QCOMPARE(sent.localPortFirst, 5060);
    QCOMPARE(sent.localPortCount, 2);
    QCOMPARE(QString::fromStdString(sent.displayText), QStringLiteral("Иван"));

    // A second call updates the stack account with the new record.
    params.registrationExpires = 600;
    QVERIFY(m_session.account->SetParams(params));
    QCOMPARE(Sim::Account(Sim::LastAccount()).registrationExpires, 600u);
    QCOMPARE(Sim::Account(Sim::LastAccount()).updates, 1);
}

void TestAccount::localPortsAndOptions()
{
    UA_SCRIPTED_ONLY("the account record the stack was given, and injected failures");
    QVERIFY(m_session.Start());
    KUA::IAccount *account = m_session.account.data();
    quint32 first = 0, last = 0;

    // Before the stack account exists: stored only.
    QVERIFY(account->SetLocalPortRange(7010, 7000));
    account->GetLocalPortRange(&first, &last);
    QCOMPARE(first, 7000u);
    QCOMPARE(last, 7010u);
    QVERIFY(account->SetAccountOption(3));
    QCOMPARE(account->GetAccountOption(), quint8(3));

    QCOMPARE(account->Update(), 0);
    const quint64 id = m_session.AccountId();
    QCOMPARE(Sim::Account(id).localPortFirst, 7000);
    QVERIFY(account->SetLocalPortRange(8000, 8004));
    account->GetLocalPortRange(&first, &last);
    QCOMPARE(first, 8000u);
    QCOMPARE(last, 8004u);
    Sim::FailNext("account.localPorts", 200005);
    QVERIFY(!account->SetLocalPortRange(9000, 9004));
    account->GetLocalPortRange(&first, &last);
    QCOMPARE(first, 8000u);

    QVERIFY(account->SetTransportOption(0));
    QCOMPARE(Sim::Account(id).transportOption, 0);
    QCOMPARE(account->GetTransportOption(), quint8(0));
    Sim::FailNext("account.option", 200005);
    QVERIFY(!account->SetAccountOption(5));
    QVERIFY(account->SetAccountOption(4));
    QCOMPARE(Sim::Account(id).option, 4);
    QCOMPARE(account->GetAccountOption(), quint8(4));

    // Without the transport interface the range cannot be applied.
    Sim::HideInterface(KavroSIP::Iid::AccountTransport);
    QVERIFY(!account->SetLocalPortRange(6000, 6001));
    account->GetLocalPortRange(&first, &last);
    QCOMPARE(first, 8000u);
}

void TestAccount::buildUri_data()
{
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("uri");
    const QString d = QStringLiteral("pbx.test");
    QTest::newRow("extension with blanks") << d << " 1001 "
                                           << "<sip:1001@pbx.test>";
    QTest::newRow("full uri") << d << "sip:2002@other.test"
                              << "<sip:2002@other.test>";
    QTest::newRow("capital scheme, registrar") << ""
                                               << "<SIP:1001>"
                                               << "<SIP:1001@registrar.test>";
    QTest::newRow("skype in any case") << d << "SkYpE:alice"
                                       << "<sip:alice@skype>";
    QTest::newRow("user at host") << d << "2002@other.test"
                                  << "<sip:2002@other.test>";
    QTest::newRow("uri parameters") << d << "2002@other.test;transport=tcp"
                                    << "<sip:2002@other.test;transport=tcp>";
    QTest::newRow("telephone number") << d << "+7 (495) 123-45-67"
                                      << "<sip:+7%20(495)%20123-45-67@pbx.test>";
    QTest::newRow("service code") << d << "*21#"
                                  << "<sip:*21%23@pbx.test>";
    QTest::newRow("lone percent") << d << "100%"
                                  << "<sip:100%25@pbx.test>";
    QTest::newRow("escape kept") << d << "a%41b"
                                 << "<sip:a%41b@pbx.test>";
    QTest::newRow("cyrillic name")
        << d << QString::fromUtf8("иван") << "<sip:%D0%B8%D0%B2%D0%B0%D0%BD@pbx.test>";
    QTest::newRow("angle in user") << d << "10<01"
                                   << "<sip:10%3C01@pbx.test>";
    QTest::newRow("uri headers refused") << d << "1001?Subject=x"
                                         << "";
    QTest::newRow("header injection refused") << d << "1001\r\nX-Evil: 1"
                                              << "";
    QTest::newRow("tab refused") << d << "10\t01"
                                 << "";
    QTest::newRow("delete char refused") << d << QString("10") + QChar(0x7f) + "01"
                                         << "";
    QTest::newRow("blank host refused") << d << "1001@evil host"
                                        << "";
    QTest::newRow("nothing") << d << "  "
                             << "";
    QTest::newRow("brackets only") << d << "<>"
                                   << "";
}

void TestAccount::buildUri()
{
    QFETCH(QString, domain);
    QFETCH(QString, number);
    QFETCH(QString, uri);
    KUA::ICorePtr core = KUA::CoreCreateInstance();
    KUA::AccountParams params = DefaultParams();
    params.domain = domain;
    params.registrar = QStringLiteral("registrar.test");
    KUA::IAccountPtr account = core->CreateAccount(params);
    QCOMPARE(account->BuildUri(number), uri);
}

void TestAccount::textMessages()
{
    QVERIFY(m_session.Start());
    KUA::IAccount *account = m_session.account.data();
    QVERIFY(m_session.Register());
    if (OverNetwork())
        QVERIFY(StartFarEnd());
    QSignalSpy status(account, &KUA::IAccount::smsDeliveryStatus);
    QSignalSpy received(account, &KUA::IAccount::smsReceived);
    QSignalSpy farReceived(OverNetwork() ? m_farEnd.data() : account, &KUA::IAccount::smsReceived);
    int tag = 0;
    const QString text = QString::fromUtf8("Привет, мир");
    QCOMPARE(account->SendSMS(QStringLiteral("2002"), text, &tag), 0);
    QVERIFY(WaitFor(status));
    QCOMPARE(status.first().at(0).value<void *>(), static_cast<void *>(&tag));
    QCOMPARE(status.first().at(1).toString(), QStringLiteral("<sip:2002@pbx.test>"));
    QCOMPARE(status.first().at(2).toInt(), 200);
    if (OverNetwork()) {
        QVERIFY(WaitFor(farReceived));
        QCOMPARE(farReceived.first().at(1).toString(), text);
        QVERIFY(farReceived.first().at(0).toString().startsWith(QLatin1String("sip:1001@")));
        QCOMPARE(account->SendSMS(QStringLiteral("2002?body=x"), text, &tag),
            KavroSIP::Result::InvalidObject);
        // Nobody is 3003: the registrar's answer is the delivery report.
        QCOMPARE(MessageStatus(m_session.account, QStringLiteral("3003")), NobodyRegistered());
        QCOMPARE(m_farEnd->SendSMS(QStringLiteral("1001"), QString::fromUtf8("Ответ"), nullptr), 0);
        QVERIFY(WaitFor(received));
        QVERIFY(received.first().at(0).toString().startsWith(QLatin1String("sip:2002@")));
        QCOMPARE(received.first().at(1).toString(), QString::fromUtf8("Ответ"));
        QCOMPARE(farReceived.count(), 1);
        return;
    }
    const Sim::AccountSnapshot sent = Sim::Account(m_session.AccountId());
    QCOMPARE(sent.messages.size(), size_t(1));
    QCOMPARE(QString::fromStdString(sent.messages[0].text), text);

    // A target that cannot be a plain URI is not sent anywhere.
    QCOMPARE(account->SendSMS(QStringLiteral("2002?body=x"), text, &tag),
        KavroSIP::Result::InvalidObject);
    QCOMPARE(Sim::Account(m_session.AccountId()).messages.size(), size_t(1));

    Sim::SetMessageMode(Sim::ServerMode::Manual);
    QCOMPARE(account->SendSMS(QStringLiteral("3003"), QStringLiteral("later"), nullptr), 0);
    Settle();
    QCOMPARE(status.count(), 1);
    QVERIFY(Sim::ReportMessage(m_session.AccountId(), 1, 480, "Temporarily Unavailable"));
    QVERIFY(WaitFor(status, 2));
    QCOMPARE(status.last().at(2).toInt(), 480);
    QCOMPARE(status.last().at(3).toString(), QStringLiteral("Temporarily Unavailable"));

    QVERIFY(Sim::ReceiveMessage(m_session.AccountId(), "sip:2002@pbx.test", "Ответ"));
    QVERIFY(WaitFor(received));
    QCOMPARE(received.first(),
        (QList<QVariant> { QStringLiteral("sip:2002@pbx.test"), QString::fromUtf8("Ответ") }));
}

void TestAccount::presence()
{
    UA_SCRIPTED_ONLY("a presence server that publishes any state on cue, a hidden interface and an "
                     "injected failure (call presence over SIP is tested in kavrosip.presence)");
    QVERIFY(m_session.Start());
    KUA::IAccount *account = m_session.account.data();
    QVERIFY(m_session.Register());
    QSignalSpy updated(account, &KUA::IAccount::presenceUpdated);
    QVERIFY(account->SubscribeToPresence(QStringLiteral("sip:2002@pbx.test")));
    QVERIFY(account->SubscribeToPresence(QStringLiteral("sip:3003@pbx.test")));
    QVERIFY(Sim::PublishPresence(m_session.AccountId(), "sip:2002@pbx.test", 1));
    QVERIFY(Sim::PublishPresence(m_session.AccountId(), "SIP:3003@pbx.test", 2));
    QVERIFY(!Sim::PublishPresence(m_session.AccountId(), "sip:4004@pbx.test", 1));
    QVERIFY(WaitFor(updated, 2));
    QCOMPARE(updated.at(0), (QList<QVariant> { QStringLiteral("2002@pbx.test"), 1 }));
    QCOMPARE(updated.at(1), (QList<QVariant> { QStringLiteral("SIP:3003@pbx.test"), 2 }));

    QVERIFY(account->UnsubscribeFromPresence(QStringLiteral("sip:2002@pbx.test")));
    QVERIFY(!account->UnsubscribeFromPresence(QStringLiteral("sip:2002@pbx.test")));
    Sim::HideInterface(KavroSIP::Iid::Presence);
    QVERIFY(!account->SubscribeToPresence(QStringLiteral("sip:2002@pbx.test")));
    Sim::HideInterface(KavroSIP::Iid::Presence, false);
    Sim::FailNext("presence.subscribe", 1);
    QVERIFY(!account->SubscribeToPresence(QStringLiteral("sip:2002@pbx.test")));
}

void TestAccount::notifications()
{
    UA_SCRIPTED_ONLY("call-info notices sent on cue");
    QVERIFY(m_session.Start());
    QCOMPARE(m_session.account->Update(), 0);
    QSignalSpy info(m_session.account.data(), &KUA::IAccount::callNotify);
    QSignalSpy record(m_session.account.data(), &KUA::IAccount::callRecordNotify);

    Sim::CallInfoData data;
    data.callId = "abc@pbx.test";
    data.switchId = "sw-1";
    data.state = 8;
    data.direction = 1;
    QVERIFY(Sim::NotifyCallInfo(m_session.AccountId(), data));
    Sim::CallRecordData recordData;
    recordData.callId = "abc@pbx.test";
    recordData.recordState = 1;
    recordData.targets = 1;
    QVERIFY(Sim::NotifyCallRecord(m_session.AccountId(), recordData));

    QVERIFY(WaitFor(info));
    QVERIFY(WaitFor(record));
    const auto callInfo = info.first().first().value<KUA::ICallInfoPtr>();
    QVERIFY(callInfo);
    QCOMPARE(callInfo->GetCallID(), QStringLiteral("abc@pbx.test"));
    QCOMPARE(callInfo->GetCallStateName(), QStringLiteral("Connected"));
    QCOMPARE(callInfo->ToMap().value(QStringLiteral("direction")), QStringLiteral("inbound"));
    const auto recordInfo = record.first().first().value<KUA::ICallRecordInfoPtr>();
    QVERIFY(recordInfo);
    QCOMPARE(recordInfo->ToMap().value(QStringLiteral("record")), QStringLiteral("started"));
    QCOMPARE(recordInfo->ToMap().value(QStringLiteral("database")), QStringLiteral("yes"));
}

void TestAccount::destructionDetachesAndUnregisters()
{
    UA_SCRIPTED_ONLY("the stack account's record (over the network: useragent.network "
                     "registrarForgetsAnAccountThatWent)");
    Sim::SetUnregisterMode(Sim::ServerMode::Manual);
    QVERIFY(m_session.Start());
    QVERIFY(m_session.Register());
    const quint64 id = m_session.AccountId();
    auto *adapter = dynamic_cast<KUA::CAccount *>(m_session.account.data());
    QVERIFY(adapter);
    KavroSIP::CSmartReference<KavroSIP::IAccount> stackAccount(adapter->StackAccount());
    m_session.account.reset();
    Settle();
    const Sim::AccountSnapshot left = Sim::Account(id);
    QVERIFY(left.exists);
    QVERIFY(!left.handlerSet);
    QCOMPARE(left.unregisters, 1);
    QCOMPARE(left.regState, 3);
    stackAccount.Reset();
}

QTEST_GUILESS_MAIN(TestAccount)
#include "tst_account.moc"
