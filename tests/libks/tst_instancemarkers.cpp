// The client's start-up marker against the installer's and the updater's own code for the
// same marker: each must see the others hold it, or an installation could replace a running
// client and a client could start in the middle of an update.
#include <QtTest/QtTest>

#include <functional>
#include <memory>

#include "app/instancemarker.h"
#include "core/instancemarkers.h"
#include "libks/app/productpresence.h"

using ks::installer::ClientLock;
using ks::installer::InstanceMarkers;
using ks::updater::InstanceMarker;

namespace {

/// One program's way to take the client's marker: true when another holder was seen. What
/// it took stays held until `held` is reset.
using Taker = std::function<bool(std::shared_ptr<void> &held)>;

Taker TakerOf(const QString &program)
{
    if (program == QLatin1String("client"))
        return [](std::shared_ptr<void> &held) {
            auto presence = std::make_shared<ks::app::ProductPresence>();
            const bool seen = presence->Acquire();
            held = presence;
            return seen;
        };
    if (program == QLatin1String("installer"))
        return [](std::shared_ptr<void> &held) {
            auto lock = std::make_shared<ClientLock>();
            const ClientLock::Result result = lock->TryLock();
            held = lock;
            return result == ClientLock::TakenByClient;
        };
    return [](std::shared_ptr<void> &held) {
        auto marker = std::make_shared<InstanceMarker>(InstanceMarker::Kind::Client);
        const bool seen = marker->Lock();
        held = marker;
        return seen;
    };
}

} // namespace

class TestInstanceMarkers : public QObject
{
    Q_OBJECT

private slots:
    void seenByEveryProgram_data();
    void seenByEveryProgram();
    void watchdogSeenByInstallerAndUpdater();
};

void TestInstanceMarkers::seenByEveryProgram_data()
{
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("observer");

    const QStringList programs { "client", "installer", "updater" };
    for (const QString &holder : programs)
        for (const QString &observer : programs)
            QTest::addRow("%s held, %s starts", qPrintable(holder), qPrintable(observer))
                << holder << observer;
}

void TestInstanceMarkers::seenByEveryProgram()
{
    QFETCH(QString, holder);
    QFETCH(QString, observer);
    std::shared_ptr<void> first;
    QVERIFY2(!TakerOf(holder)(first), "a marker was held before the test");
    std::shared_ptr<void> second;
    QVERIFY(TakerOf(observer)(second));
    second.reset();

    // Once the holder ends, the marker is free again: nothing is left behind.
    first.reset();
    QVERIFY(!TakerOf(observer)(second));
}

void TestInstanceMarkers::watchdogSeenByInstallerAndUpdater()
{
    QVERIFY(!InstanceMarkers::IsWatchdogRunning());
    auto watchdog = std::make_unique<InstanceMarker>(InstanceMarker::Kind::Watchdog);
    QVERIFY(!watchdog->Lock());
    QVERIFY(InstanceMarkers::IsWatchdogRunning());
    watchdog.reset();
    QVERIFY(!InstanceMarkers::IsWatchdogRunning());
    QVERIFY(!InstanceMarker(InstanceMarker::Kind::Watchdog).IsHeld());
}

QTEST_GUILESS_MAIN(TestInstanceMarkers)
#include "tst_instancemarkers.moc"
