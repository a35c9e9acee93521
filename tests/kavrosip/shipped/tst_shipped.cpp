#include <QtTest/QtTest>

#include "KavroSIP/coreconfig.h"
#include "KavroSIP/kavrosip.h"
#include "real/realcore.h"
#include "real/realfactory.h"

using namespace KavroSIP;

// A program that links the stack library alone, as the client does, gets the network back
// end whatever its environment names.
class TestShipped : public QObject
{
    Q_OBJECT

private slots:
    void entryHandsOutTheNetworkStack_data();
    void entryHandsOutTheNetworkStack();
};

void TestShipped::entryHandsOutTheNetworkStack_data()
{
    QTest::addColumn<QByteArray>("environment");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("simulation") << QByteArray("simulation");
    QTest::newRow("network") << QByteArray("network");
}

void TestShipped::entryHandsOutTheNetworkStack()
{
    QFETCH(QByteArray, environment);
    if (environment.isNull())
        qunsetenv("KAVROSIP_BACKEND");
    else
        qputenv("KAVROSIP_BACKEND", environment);

    void *out = nullptr;
    QCOMPARE(kvsip_get_interface(Iid::Factory, &out), Result::Ok);
    auto factory = CSmartReference<IFactory>::Adopt(static_cast<IFactory *>(out));
    QVERIFY(dynamic_cast<Real::RealFactory *>(factory.Get()));
    uint32_t version[4] = {};
    QCOMPARE(factory->GetVersion(&version[0], &version[1], &version[2], &version[3]), Result::Ok);
    QCOMPARE(version[0], 3u);

    CoreSettings settings {};
    settings.size = sizeof settings;
    auto core = CSmartReference<ICore>::Adopt(factory->CreateCore(&settings));
    QVERIFY(core);
    QVERIFY(dynamic_cast<Real::RealCore *>(core.Get()));
    core->Shutdown();
}

QTEST_GUILESS_MAIN(TestShipped)
#include "tst_shipped.moc"
