#include <QtTest/QtTest>

#include "KavroSIP/test.h"
#include "support/fakes/sipregistrar.h"
#include "uanetwork.h"

using kstest::fakes::SipRegistrar;
using uatest::MessageStatus;
using uatest::StartAgent;
using uatest::WaitFor;

// The adapter over the network back end: the stack calls back on its own thread, and the
// adapter's signals still reach the thread that owns the account.
class TestNetwork : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!SipRegistrar::isInstalled())
            QSKIP("kamailio is not installed");
        QVERIFY2(m_registrar.start(), qPrintable(m_registrar.errorString()));
    }
    void cleanupTestCase() { KavroSIP::Test::SetBackend(KavroSIP::Test::Backend::Simulation); }

    void adapterStartsOnTheChosenStack_data();
    void adapterStartsOnTheChosenStack();
    void registersSendsAndUnregisters();
    void registrarForgetsAnAccountThatWent_data();
    void registrarForgetsAnAccountThatWent();

private:
    SipRegistrar m_registrar { { uatest::NetworkAccount("1001"), uatest::NetworkAccount("1002") } };
};

void TestNetwork::adapterStartsOnTheChosenStack_data()
{
    QTest::addColumn<bool>("network");
    QTest::addColumn<QByteArray>("environment");
    QTest::newRow("simulation") << false << QByteArray();
    QTest::newRow("network") << true << QByteArray();
    QTest::newRow("choice wins over environment") << false << QByteArray("network");
    QTest::newRow("choice wins back") << true << QByteArray("simulation");
}

void TestNetwork::adapterStartsOnTheChosenStack()
{
    QFETCH(bool, network);
    QFETCH(QByteArray, environment);
    const QByteArray saved = qgetenv("KAVROSIP_BACKEND");
    const auto restore = qScopeGuard([&] {
        if (saved.isNull())
            qunsetenv("KAVROSIP_BACKEND");
        else
            qputenv("KAVROSIP_BACKEND", saved);
    });
    if (environment.isNull())
        qunsetenv("KAVROSIP_BACKEND");
    else
        qputenv("KAVROSIP_BACKEND", environment);
    KavroSIP::Test::SetBackend(
        network ? KavroSIP::Test::Backend::Network : KavroSIP::Test::Backend::Simulation);

    // The simulation records the cores it makes; the network back end does not.
    const uint64_t before = KavroSIP::Test::LastCore();
    KUA::ICorePtr core = KUA::CoreCreateInstance();
    core->SetSipPortRange(0, 0);
    QVERIFY(core->Initialize());
    QCOMPARE(KavroSIP::Test::LastCore() != before, !network);
    core->Shutdown();
}

void TestNetwork::registersSendsAndUnregisters()
{
    KavroSIP::Test::SetBackend(KavroSIP::Test::Backend::Network);
    KUA::ICorePtr core = KUA::CoreCreateInstance();
    core->SetSipPortRange(0, 0); // not the default port: another program may hold it
    QVERIFY(core->Initialize());
    KUA::AccountParams params = uatest::DefaultParams();
    params.registrar = m_registrar.address();
    params.domain = m_registrar.domain();
    params.outboundProxy.clear();
    KUA::IAccountPtr account = core->CreateAccount(params);
    QVERIFY(account);

    QSignalSpy changes(account.data(), &KUA::IAccount::regStateChanged);
    QSignalSpy registered(account.data(), &KUA::IAccount::registered);
    QThread *signalThread = nullptr;
    connect(account.data(), &KUA::IAccount::registered, this,
        [&] { signalThread = QThread::currentThread(); });
    QCOMPARE(account->Register(), 0);
    QVERIFY(WaitFor(registered));
    QCOMPARE(signalThread, QThread::currentThread());
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(0).at(0).toInt(), 2);
    QCOMPARE(changes.at(1), (QList<QVariant> { 1, 200, QStringLiteral("OK") }));

    // Nobody is registered as 2002: the delivery report says so.
    int tag = 0;
    QSignalSpy status(account.data(), &KUA::IAccount::smsDeliveryStatus);
    QCOMPARE(account->SendSMS(QStringLiteral("2002"), QStringLiteral("hello"), &tag), 0);
    QVERIFY(WaitFor(status));
    QCOMPARE(status.first().at(0).value<void *>(), static_cast<void *>(&tag));
    QCOMPARE(status.first().at(2).toInt(), 404);

    QSignalSpy unregistered(account.data(), &KUA::IAccount::unregistered);
    QCOMPARE(account->UnRegister(), 0);
    QVERIFY(WaitFor(unregistered));
    QCOMPARE(account->GetRegState(), 0);
    account.reset();
    core->Shutdown();
}

void TestNetwork::registrarForgetsAnAccountThatWent_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("un-registered") << "unregister";
    QTest::newRow("account released") << "release";
    QTest::newRow("core shut down") << "shutdown";
}

// The registrar challenges the un-REGISTER too; unless it is answered, the binding of a
// user agent that went stays, and calls and messages keep going to a dead contact.
void TestNetwork::registrarForgetsAnAccountThatWent()
{
    QFETCH(QString, how);
    KUA::ICorePtr leavingCore, stayingCore;
    KUA::IAccountPtr leaving, staying;
    QVERIFY(StartAgent(m_registrar, QStringLiteral("1001"), &leavingCore, &leaving));
    QVERIFY(StartAgent(m_registrar, QStringLiteral("1002"), &stayingCore, &staying));
    QCOMPARE(MessageStatus(staying, QStringLiteral("1001")).first, 200);

    if (how == QLatin1String("unregister")) {
        QSignalSpy unregistered(leaving.data(), &KUA::IAccount::unregistered);
        QCOMPARE(leaving->UnRegister(), 0);
        QVERIFY(WaitFor(unregistered));
    } else if (how == QLatin1String("release")) {
        leaving.reset();
    } else {
        leavingCore->Shutdown();
    }
    // The registrar itself answers: no binding is left for 1001.
    QTRY_COMPARE_WITH_TIMEOUT(
        MessageStatus(staying, QStringLiteral("1001")), uatest::NobodyRegistered(), 10000);

    leaving.reset();
    staying.reset();
    leavingCore->Shutdown();
    stayingCore->Shutdown();
}

QTEST_GUILESS_MAIN(TestNetwork)
#include "tst_network.moc"
