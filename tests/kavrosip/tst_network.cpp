#include <QtNetwork/QTcpServer>
#include <QtNetwork/QUdpSocket>
#include <QtTest/QtTest>

#include "KavroSIP/backend.h"
#include "KavroSIP/kavrosip.h"
#include "KavroSIP/test.h"
#include "accountrecorder.h"
#include "support/fakes/sipregistrar.h"

using namespace KavroSIP;
using kstest::Recorder;
using kstest::fakes::SipRegistrar;

namespace {

// Generous: a loaded machine answers slowly, and nothing here waits for it to run out.
constexpr int Patience = 20000;

CSmartReference<ICore> StartCore(
    uint32_t transport, uint16_t port = 0, uint16_t more = 0, int *error = nullptr)
{
    void *out = nullptr;
    if (kvsip_get_interface(Iid::Factory, &out) != 0)
        return {};
    auto factory = CSmartReference<IFactory>::Adopt(static_cast<IFactory *>(out));
    CoreSettings settings {};
    settings.size = sizeof settings;
    settings.sipPort = port;
    settings.sipPortCount = more;
    settings.transport = transport;
    auto core = CSmartReference<ICore>::Adopt(factory->CreateCore(&settings));
    if (error)
        *error = settings.errorCode;
    return core;
}

struct AccountSetup
{
    std::string user = "1001";
    std::string password = "secret-1001";
    std::string registrar;
    std::string domain = "demo.invalid";
    uint32_t retrySeconds = 1;
};

CSmartReference<IAccount> MakeAccount(
    ICore *core, IAccount::IEventHandlerEx *handler, const AccountSetup &setup)
{
    AccountRecord record {};
    record.size = sizeof record;
    record.handler = handler;
    record.userName = setup.user.c_str();
    record.password = setup.password.c_str();
    record.registrar = setup.registrar.c_str();
    record.domain = setup.domain.c_str();
    record.registrationExpires = 300;
    record.secondTimerValue = setup.retrySeconds;
    return CSmartReference<IAccount>::Adopt(core->CreateAccount(&record));
}

} // namespace

class TestNetwork : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!SipRegistrar::isInstalled())
            QSKIP("kamailio is not installed");
        SetBackend(Backend::Network);
        QVERIFY2(m_registrar.start(), qPrintable(m_registrar.errorString()));
    }

    void backendSetting_data();
    void backendSetting();
    void registersAndUnregisters_data();
    void registersAndUnregisters();
    void refusedCredentialsFailForGood();
    void registrarOutageIsRetriedUntilItReturns();
    void busyPortRangeIsReported();

private:
    SipRegistrar m_registrar { { { QStringLiteral("1001"), QStringLiteral("secret-1001") },
        { QStringLiteral("1002"), QStringLiteral("secret-1002") } } };
};

void TestNetwork::backendSetting_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("backend");
    QTest::newRow("network") << QByteArray("network") << true << int(Backend::Network);
    QTest::newRow("simulation") << QByteArray("simulation") << true << int(Backend::Simulation);
    QTest::newRow("other") << QByteArray("Network") << false << 0;
    QTest::newRow("empty") << QByteArray("") << false << 0;
}

void TestNetwork::backendSetting()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(int, backend);
    Backend parsed = Backend::Simulation;
    QCOMPARE(ParseBackend(text.constData(), &parsed), valid);
    if (valid)
        QCOMPARE(int(parsed), backend);

    // The choice decides which world the next core lives in; the simulation records its
    // cores, the network back end does not.
    for (Backend chosen : { Backend::Simulation, Backend::Network }) {
        SetBackend(chosen);
        const uint64_t before = Test::LastCore();
        auto core = StartCore(0);
        QVERIFY(core);
        QCOMPARE(Test::LastCore() != before, chosen == Backend::Simulation);
        QCOMPARE(core->Shutdown(), Result::Ok);
        QCOMPARE(core->Shutdown(), Result::NotRunning);
    }
    SetBackend(Backend::Network);
}

void TestNetwork::registersAndUnregisters_data()
{
    QTest::addColumn<uint32_t>("transport");
    QTest::newRow("udp") << 0u;
    QTest::newRow("tcp") << 1u;
}

void TestNetwork::registersAndUnregisters()
{
    QFETCH(uint32_t, transport);
    auto core = StartCore(transport);
    QVERIFY(core);
    Recorder recorder;
    AccountSetup setup;
    setup.registrar = m_registrar.address().toStdString();
    auto account = MakeAccount(core.Get(), &recorder, setup);
    QVERIFY(account);

    QCOMPARE(account->Register(), Result::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.Events(), QStringList({ "state 2", "state 1" }), Patience);
    QCOMPARE(account->GetRegState(), RegState::Registered);
    QCOMPARE(account->GetLastStatusCode(), 200);

    // A fresh REGISTER (as after a network change) goes through Registering again.
    QCOMPARE(account->RefreshRegistration(), Result::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.Events().size(), 4, Patience);
    QCOMPARE(recorder.Events().mid(2), QStringList({ "state 2", "state 1" }));

    QCOMPARE(account->UnRegister(), Result::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.Events().size(), 6, Patience);
    QCOMPARE(recorder.Events().mid(4), QStringList({ "state 3", "state 0" }));
    QCOMPARE(account->UnRegister(), Result::InvalidState);
    QCOMPARE(core->Shutdown(), Result::Ok);
    QCOMPARE(account->Register(), Result::NotRunning);
}

void TestNetwork::refusedCredentialsFailForGood()
{
    auto core = StartCore(0);
    QVERIFY(core);
    Recorder recorder;
    AccountSetup setup;
    setup.registrar = m_registrar.address().toStdString();
    setup.password = "wrong";
    auto account = MakeAccount(core.Get(), &recorder, setup);
    QCOMPARE(account->Register(), Result::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.Events().size(), 3, Patience);
    QCOMPARE(recorder.Events(), QStringList({ "state 2", "failed 401", "state 0" }));
    QCOMPARE(account->GetLastStatusCode(), 401);
    core->Shutdown();
}

void TestNetwork::registrarOutageIsRetriedUntilItReturns()
{
    // Over TCP a registrar that is down refuses the connection at once.
    auto core = StartCore(1);
    QVERIFY(core);
    Recorder recorder;
    AccountSetup setup;
    setup.registrar = m_registrar.address().toStdString();
    auto account = MakeAccount(core.Get(), &recorder, setup);
    QCOMPARE(account->Register(), Result::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.Events().size(), 2, Patience);

    m_registrar.stop();
    QCOMPARE(account->RefreshRegistration(), Result::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.Events().contains("error 408"), Patience);
    QCOMPARE(account->GetRegState(), RegState::Registering);

    QVERIFY2(m_registrar.start(), qPrintable(m_registrar.errorString()));
    QTRY_COMPARE_WITH_TIMEOUT(account->GetRegState(), RegState::Registered, Patience);
    QCOMPARE(recorder.Events().last(), QStringLiteral("state 1"));
    core->Shutdown();
}

void TestNetwork::busyPortRangeIsReported()
{
    // Hold the UDP port of a two-port range, then the other one too.
    QUdpSocket first, second;
    QVERIFY(first.bind(QHostAddress::Any, 0));
    const quint16 port = first.localPort();
    int error = 0;
    if (second.bind(QHostAddress::Any, port + 1)) {
        QVERIFY(!StartCore(0, port, 1, &error));
        QCOMPARE(error, Result::PortInUse);
        second.close();
    }
    auto core = StartCore(0, port, 1, &error);
    QVERIFY(core);
    core->Shutdown();
}

QTEST_GUILESS_MAIN(TestNetwork)
#include "tst_network.moc"
