#include <QtTest/QtTest>

#include "KavroSIP/backend.h"
#include "support/fakes/sipregistrar.h"
#include "uafixture.h"

using kstest::fakes::SipRegistrar;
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
        KavroSIP::SetBackend(KavroSIP::Backend::Network);
        QVERIFY2(m_registrar.start(), qPrintable(m_registrar.errorString()));
    }
    void cleanupTestCase() { KavroSIP::SetBackend(KavroSIP::Backend::Simulation); }

    void registersSendsAndUnregisters();

private:
    SipRegistrar m_registrar { { { QStringLiteral("1001"), QStringLiteral("secret") } } };
};

void TestNetwork::registersSendsAndUnregisters()
{
    KUA::ICorePtr core = KUA::CoreCreateInstance();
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

QTEST_GUILESS_MAIN(TestNetwork)
#include "tst_network.moc"
