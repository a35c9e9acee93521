#include <QtTest/QtTest>

#include "app/constants.h"
#include "app/instancemarker.h"
#include "desktop/processes.h"

using ks::watchdog::InstanceMarker;

class InstanceMarkerTest : public QObject
{
    Q_OBJECT

private slots:
    void markerTellsOfAnotherHolder()
    {
        // Keys of their own, so that a watchdog of this user running meanwhile is not seen.
        const QString suffix = QString::number(QCoreApplication::applicationPid());
        const QString semaphore = QStringLiteral("ks-marker-test-semaphore-") + suffix;
        const QString memory = QStringLiteral("ks-marker-test-memory-") + suffix;
        auto first = std::make_unique<InstanceMarker>(semaphore, memory);
        QVERIFY(!first->Acquire());
        QVERIFY(first->IsHeld());
        auto second = std::make_unique<InstanceMarker>(semaphore, memory);
        QVERIFY(second->Acquire());
        first.reset();
        second.reset();
        // Nobody holds it any more: the next one is the first again.
        InstanceMarker third(semaphore, memory);
        QVERIFY(!third.Acquire());
    }

    void keysCarryTheUser()
    {
        QCOMPARE(InstanceMarker::UserKey(ks::watchdog::MarkerSharedMemoryKey()),
            QStringLiteral("Kavro-Solvek-{C2BB2F08-0D6B-44D5-A922-785EB401B1CE}-%1")
                .arg(desktop::Processes::CurrentUserId()));
    }
};

QTEST_GUILESS_MAIN(InstanceMarkerTest)
#include "tst_instancemarker.moc"
