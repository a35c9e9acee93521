/*
 * Covers the parts of the hidraw code that can be checked without a headset: the error texts of a
 * failed descriptor request, and a DeviceMonitor that has no event to deliver, first unopened and
 * then open.
 */
#include <QtTest/QtTest>

#include "hidparser/devicemonitor.h"
#include "hidparser/hidrawnode.h"

class TestHidraw : public QObject
{
    Q_OBJECT

private slots:
    void descriptorRequestFailuresSayWhy_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("reason");

        QTest::newRow("missing") << "/dev/hidraw-missing"
                                 << "cannot open /dev/hidraw-missing: ";
        // This node can be opened but does not answer hidraw requests, so the failure comes one
        // step later than for a missing node.
        QTest::newRow("not hidraw") << "/dev/null"
                                    << "cannot ask /dev/null for its descriptor size: ";
    }

    void descriptorRequestFailuresSayWhy()
    {
        QFETCH(QString, node);
        QFETCH(QString, reason);
        // Starts out filled to show that a failed read clears old content.
        std::vector<uint8_t> descriptor { 1, 2, 3 };
        std::string error;
        QVERIFY(!hidparser::readHidrawDescriptor(node.toStdString(), &descriptor, &error));
        QVERIFY(descriptor.empty());
        QVERIFY2(QString::fromStdString(error).startsWith(reason), error.c_str());
    }

    void monitorWithoutEvents()
    {
        hidparser::DeviceMonitor monitor;
        QCOMPARE(monitor.fd(), -1);
        hidparser::DeviceMonitor::Event event;
        QVERIFY(!monitor.receive(&event));
        std::string error;
        // Some systems do not let the monitor open; that skips the rest instead of failing it.
        if (!monitor.open(&error))
            QSKIP(qPrintable(QString::fromStdString(error)));
        QVERIFY(monitor.fd() >= 0);
        // Nothing is plugged in while the test runs; receiving does not block.
        QVERIFY(!monitor.receive(&event));
    }
};

QTEST_GUILESS_MAIN(TestHidraw)
#include "tst_hidraw.moc"
