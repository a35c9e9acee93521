/*
 * Runs a HidReader on a thread of its own against a fake headset and checks both directions: call
 * states that become LED reports, and input reports that become clicks. Calls are queued to the
 * reader's thread, and its signals are queued back to the test's, where they collect as lines.
 * Input is grouped into bursts by time, and a burst yields at most one button signal. Tests first
 * wait for the Initial state, since the reader has opened the headset and set the idle lights by
 * then.
 */
#include <QtTest/QtTest>

#include "fakeheadset.h"
#include "fakehidbackend.h"
#include "hidmodels.h"
#include "hidparser/testdescriptors.h"
#include "kshid/hidreader.h"
#include "support/capturinglogger.h"

using hid::ClickType;
using hid::HidCode;
using hid::HidReader;
namespace descriptors = kstest::descriptors;
namespace models = kstest::models;

Q_DECLARE_METATYPE(hid::HidCode)

namespace {

const QString HeadsetPath = QStringLiteral("/dev/hidraw-test");

/// A reader on its own thread over a fake headset; what it reports arrives on the test's
/// thread as lines: "click", "mute", "reject", "finished" and "state: <name>".
class ReaderRig
{
public:
    // Only prepares; the thread waits for start(), so a test can first make the open fail, break
    // the descriptor or set an answer to writes.
    ReaderRig(const QByteArray &descriptor, const HidCode &codes)
        : headset(std::make_shared<kstest::FakeHeadset>(descriptor))
        , backend(std::make_shared<kstest::FakeHidBackend>())
    {
        backend->addInterface(
            kstest::interfaceInfo(HeadsetPath, 1, 1, QStringLiteral("Test")), headset);
        m_info.path = HeadsetPath;
        m_info.codes = codes;
    }
    ~ReaderRig()
    {
        // Once the event loop has quit, the finished signal has the reader deleted on its own
        // thread, before wait() returns. For a rig that was never started both calls return at
        // once.
        m_thread.quit();
        m_thread.wait();
    }

    void start()
    {
        // Created without a parent, because Qt does not move an object that has one to another
        // thread.
        reader = new HidReader(m_info, backend);
        reader->moveToThread(&m_thread);
        // The reader already belongs to m_thread, so its start() runs there and not on the test's
        // thread.
        QObject::connect(&m_thread, &QThread::started, reader, &HidReader::start);
        QObject::connect(&m_thread, &QThread::finished, reader, &QObject::deleteLater);
        const auto note = [this](const QString &line) {
            return [this, line] { events.append(line); };
        };
        QObject::connect(reader, &HidReader::click, &m_receiver, note(QStringLiteral("click")));
        QObject::connect(reader, &HidReader::clickMute, &m_receiver, note(QStringLiteral("mute")));
        QObject::connect(
            reader, &HidReader::clickReject, &m_receiver, note(QStringLiteral("reject")));
        QObject::connect(
            reader, &HidReader::finished, &m_receiver, note(QStringLiteral("finished")));
        QObject::connect(
            reader, &HidReader::stateChanged, &m_receiver, [this](const QString &state) {
                events.append(QStringLiteral("state: ") + state);
                // Counted when the line arrives on the test's thread, so the number can include
                // writes made after the signal was emitted.
                writesAtStates.append(int(headset->writes().size()));
            });
        m_thread.start();
    }

    /// Calls a call-state slot on the reader's thread.
    void call(const QString &name)
    {
        static const QHash<QString, void (HidReader::*)()> callSlots {
            { QStringLiteral("init"), &HidReader::onInit },
            { QStringLiteral("end"), &HidReader::onCallEnd },
            { QStringLiteral("income"), &HidReader::onCallIncome },
            { QStringLiteral("unmuted"), &HidReader::onCallUnmuted },
            { QStringLiteral("muted"), &HidReader::onCallMuted },
            { QStringLiteral("hold"), &HidReader::onCallHold },
            { QStringLiteral("holdMuted"), &HidReader::onCallHoldMuted },
        };
        // An unknown name fails the test here, but the macro returns from this helper only and the
        // calling test goes on.
        QVERIFY(callSlots.contains(name));
        // Returns before the slot has run. Queued calls keep their order, so a test can send
        // several and wait for the last result.
        QMetaObject::invokeMethod(reader, callSlots.value(name), Qt::QueuedConnection);
    }

    /// Queues bursts of reports, each burst well after the one before.
    void replay(const QList<QByteArrayList> &bursts)
    {
        // For the bursts { "01" } and { "00", "10" } the delays are 300, 300 and 0, so the last
        // two reports arrive together.
        for (const QByteArrayList &burst : bursts) {
            for (int i = 0; i < burst.size(); ++i)
                headset->push(QByteArray::fromHex(burst[i]), i == 0 ? 300 : 0);
        }
    }

    QStringList writes() const
    {
        QStringList hex;
        for (const QByteArray &report : headset->writes())
            hex.append(QString::fromLatin1(report.toHex()));
        return hex;
    }

    std::shared_ptr<kstest::FakeHeadset> headset;
    std::shared_ptr<kstest::FakeHidBackend> backend;
    HidReader *reader = nullptr;
    QStringList events;
    QList<int> writesAtStates;

private:
    hid::HidDeviceInfo m_info;
    QThread m_thread;
    QObject m_receiver;
};

QStringList states(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *name : names)
        list.append(QStringLiteral("state: ") + QLatin1String(name));
    return list;
}

bool containsRun(const QList<int> &list, const QList<int> &run)
{
    // Looks for the run as neighbours in the list: 5, 700 is found in 10, 700, 5, 700 at index 2.
    // The index is signed, so a run longer than the list ends the loop at once and gives false.
    for (qsizetype i = 0; i + run.size() <= list.size(); ++i) {
        if (list.mid(i, run.size()) == run)
            return true;
    }
    return false;
}

} // namespace

class TestReader : public QObject
{
    Q_OBJECT

private slots:
    void startLightsTheIdleLedsFirst()
    {
        // Declared before the rig so that it outlives the reader thread, which logs until it ends.
        kstest::CapturingLogger logger;
        ReaderRig rig(descriptors::telephonyHeadset(), models::codes(models::Standart));
        rig.start();
        QTRY_COMPARE(rig.events, states({ "Initial" }));
        QCOMPARE(rig.writes(), QStringList { "0000" });
        // One write had already been made when the first state arrived, so the lights come before
        // the announcement.
        QCOMPARE(rig.writesAtStates, QList<int> { 1 });
        // Waited for, because the read cycle begins only after the state has been reported.
        QTRY_VERIFY(logger.contains(QStringLiteral("HID READER read cycle started")));
        QVERIFY(logger.contains(QStringLiteral("HID READER onInit WRITED: [00 00 ]  result is 2")));
        QVERIFY(logger.contains(QStringLiteral("State: Initial headset state entered")));
    }

    void lights_data()
    {
        QTest::addColumn<QByteArray>("descriptor");
        QTest::addColumn<HidCode>("codes");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("expectedStates");
        QTest::addColumn<QStringList>("expectedWrites");

        const QByteArray telephony = descriptors::telephonyHeadset();
        const HidCode standart = models::codes(models::Standart);
        // The second byte holds the lights: 0x20 during a call, 0x04 ringing, 0x01 talk, 0x02
        // muted and 0x08 hold. Muted hold is 0x20 + 0x08 + 0x02 + 0x01 = 0x2B.
        QTest::newRow("a call from ring to end")
            << telephony << standart
            << QStringList { "income", "unmuted", "muted", "holdMuted", "hold", "unmuted", "end" }
            << states({ "Incoming call", "Talk", "Talk muted", "Hold muted", "Hold", "Talk",
                   "Initial" })
            << QStringList { "0024", "0021", "0023", "002b", "0029", "0021", "0000" };
        // A second call keeps the talk bit: 0x21 with 0x04 is 0x25, whereas ringing from idle
        // gives 0x24.
        QTest::newRow("ring during talk")
            << telephony << standart << QStringList { "income", "unmuted", "income" }
            << states({ "Incoming call", "Talk", "Incoming call" })
            << QStringList { "0024", "0021", "0025" };
        // The mute light 0x02 goes out when the second call rings, so the result is 0x25 as after
        // unmuted talk.
        QTest::newRow("ring during muted talk")
            << telephony << standart << QStringList { "income", "muted", "income" }
            << states({ "Incoming call", "Talk muted", "Incoming call" })
            << QStringList { "0024", "0023", "0025" };
        // One change can take several reports: these three calls make eleven writes. The last,
        // 0x05 in its second byte, rings with the hook light on, unlike the 0x04 that opens the
        // first ring.
        QTest::newRow("ring during talk, vendor pages")
            << descriptors::vendorHeadset() << models::codes(models::JabraLink360)
            << QStringList { "income", "unmuted", "income" }
            << states({ "Incoming call", "Talk", "Incoming call" })
            << QStringList { "0204", "0224", "0225", "0225", "0221", "0229", "0228", "0225", "0225",
                   "0221", "0205" };
        // Talk needs a call to start from. While idle the request leaves neither a state nor a
        // write, so only the ring after it shows.
        QTest::newRow("talk while idle does nothing")
            << telephony << standart << QStringList { "unmuted", "income" }
            << states({ "Incoming call" }) << QStringList { "0024" };
        // With both hold lists empty the talk lights serve instead, 0x21 and 0x23, while the
        // reported states still say hold.
        HidCode noHold = standart;
        noHold.cmdHold.clear();
        noHold.cmdHoldMuted.clear();
        QTest::newRow("hold without its own lights")
            << telephony << noHold << QStringList { "income", "hold", "holdMuted" }
            << states({ "Incoming call", "Hold", "Hold muted" })
            << QStringList { "0024", "0021", "0023" };
        QTest::newRow("call ends on hold and muted")
            << telephony << standart << QStringList { "income", "holdMuted", "end" }
            << states({ "Incoming call", "Hold muted", "Initial" })
            << QStringList { "0024", "002b", "0000" };
        // Being idle already is no reason to skip: each call writes the idle lights again and
        // reports the state again.
        QTest::newRow("end and init while idle")
            << telephony << standart << QStringList { "end", "init" }
            << states({ "Initial", "Initial" }) << QStringList { "0000", "0000" };
    }

    void lights()
    {
        QFETCH(QByteArray, descriptor);
        QFETCH(HidCode, codes);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, expectedStates);
        QFETCH(QStringList, expectedWrites);
        ReaderRig rig(descriptor, codes);
        rig.start();
        QTRY_COMPARE(rig.events, states({ "Initial" }));
        // Drops the idle report, so the expected writes begin with the first call.
        rig.headset->takeWrites();
        rig.events.clear();
        // The calls are queued back to back without waiting between them, so each one has to build
        // on the state that the previous one left.
        for (const QString &call : calls)
            rig.call(call);
        QTRY_COMPARE(rig.events, expectedStates);
        QTRY_COMPARE(rig.writes(), expectedWrites);
    }

    void buttonBursts_data()
    {
        QTest::addColumn<HidCode>("codes");
        QTest::addColumn<QList<QByteArrayList>>("bursts");
        QTest::addColumn<QStringList>("expected");

        // Input bits: 01 Hook Switch, 02 Line Busy Tone, 04 Flash, 08 Drop, 10 Phone Mute,
        // 20 Redial.
        const HidCode standart = models::codes(models::Standart);
        const HidCode plantronics = models::codes(models::Plantronics);
        // For hook and mute, letting go counts like pressing: 0x01 to 0x00 gives a second click
        // and 0x10 to 0x00 a second mute.
        QTest::newRow("one report each")
            << standart
            << QList<QByteArrayList> { { "01" }, { "00" }, { "10" }, { "00" }, { "08" } }
            << QStringList { "click", "click", "mute", "mute", "reject" };
        // The drop bit in 0x18 comes too late: the first report has settled the burst as a mute,
        // so no reject follows.
        QTest::newRow("first report decides")
            << standart << QList<QByteArrayList> { { "10", "18", "10" } } << QStringList { "mute" };
        // A first report of 0x00 changes nothing and decides nothing on this model, so the 0x10
        // after it is used.
        QTest::newRow("empty first report, standard model")
            << standart << QList<QByteArrayList> { { "00", "10", "00" } } << QStringList { "mute" };
        // The same three reports as above, but this model takes the empty first report itself as a
        // click, and the mute behind it goes unreported.
        QTest::newRow("empty first report, click model")
            << plantronics << QList<QByteArrayList> { { "00", "10", "00" } }
            << QStringList { "click" };
        // The redial bit leads to no signal. It does not hold up the next burst, which is judged
        // by itself.
        QTest::newRow("burst that means nothing")
            << standart << QList<QByteArrayList> { { "20" }, { "08" } } << QStringList { "reject" };
    }

    void buttonBursts()
    {
        QFETCH(HidCode, codes);
        QFETCH(QList<QByteArrayList>, bursts);
        QFETCH(QStringList, expected);
        ReaderRig rig(descriptors::telephonyHeadset(), codes);
        rig.start();
        QTRY_COMPARE(rig.events, states({ "Initial" }));
        rig.events.clear();
        rig.replay(bursts);
        QTRY_COMPARE(rig.events, expected);
    }

    void heldHookIsNoClickAfterLights()
    {
        ReaderRig rig(descriptors::telephonyHeadset(), models::codes(models::Standart));
        rig.start();
        QTRY_COMPARE(rig.events, states({ "Initial" }));
        rig.replay({ { "01" } });
        QTRY_COMPARE(rig.events, states({ "Initial" }) << QStringLiteral("click"));
        rig.call(QStringLiteral("income"));
        rig.call(QStringLiteral("unmuted"));
        // Four lines are Initial, click, Incoming call and Talk; having them all means that both
        // sets of lights were written before the next reports.
        QTRY_COMPARE(rig.events.size(), 4);
        // The hook is still held in the next report; only the drop counts.
        rig.replay({ { "01" }, { "09" } });
        QTRY_COMPARE(rig.events.size(), 5);
        // The count alone would also be met by a wrong click for the held 0x01; the kind of the
        // last line tells them apart.
        QCOMPARE(rig.events.last(), QStringLiteral("reject"));
    }

    void answersToWritesAreNoButtons()
    {
        ReaderRig rig(descriptors::telephonyHeadset(), models::codes(models::Standart));
        // Each write is now answered with the hook bit. The reader has to read these answers away
        // after writing, or every change of lights would look like a click.
        rig.headset->setWriteAnswer(QByteArray::fromHex("01"));
        rig.start();
        QTRY_COMPARE(rig.events, states({ "Initial" }));
        rig.call(QStringLiteral("income"));
        QTRY_COMPARE(rig.events, states({ "Initial", "Incoming call" }));
        rig.replay({ { "08" } });
        QTRY_COMPARE(
            rig.events, states({ "Initial", "Incoming call" }) << QStringLiteral("reject"));
    }

    void refusedReportsTakeNoPart()
    {
        kstest::CapturingLogger logger;
        HidCode codes = models::codes(models::JabraLink360);
        // Makes an empty report count as a click, so that a refused report treated as an empty one
        // would show up as an extra line.
        codes.clickTypeOnEmptyCode = ClickType::Click;
        ReaderRig rig(descriptors::vendorHeadset(), codes);
        rig.start();
        QTRY_COMPARE(rig.events, states({ "Initial" }));
        rig.events.clear();
        // A report cut short, then the vendor page's mute.
        rig.replay({ { "01" }, { "0102" } });
        QTRY_COMPARE(rig.events, QStringList { "mute" });
        QVERIFY(logger.contains(QStringLiteral("HID DECODER input report refused")));
        QVERIFY(logger.contains(QStringLiteral("HID READER no signal to emit")));
    }

    void longDelaySettlesAfterCommandsAndBursts()
    {
        ReaderRig rig(descriptors::telephonyHeadset(), models::codes(models::JabraEvolve20));
        rig.start();
        QTRY_COMPARE(rig.events, states({ "Initial" }));
        // The idle lights: one write, its drain, then the settling read.
        QCOMPARE(rig.headset->readTimeouts().mid(0, 2), QList<int>({ 10, 700 }));
        rig.replay({ { "01" } });
        QTRY_COMPARE(rig.events, states({ "Initial" }) << QStringLiteral("click"));
        // The settling read can be recorded after the click has arrived, hence the wait. Here it
        // follows a read with timeout 5, not the 10 used after a write.
        QTRY_VERIFY(containsRun(rig.headset->readTimeouts(), { 5, 700 }));

        // The counter-check: the same start and press on a model without the long delay must show
        // no read with 700.
        ReaderRig quick(descriptors::telephonyHeadset(), models::codes(models::Standart));
        quick.start();
        QTRY_COMPARE(quick.events, states({ "Initial" }));
        quick.replay({ { "01" } });
        QTRY_COMPARE(quick.events.size(), 2);
        QVERIFY(!quick.headset->readTimeouts().contains(700));
    }

    void startFailures()
    {
        kstest::CapturingLogger logger;
        ReaderRig closed(descriptors::telephonyHeadset(), models::codes(models::Standart));
        closed.backend->setOpenFails(true);
        closed.start();
        // A reader that cannot open its headset reports the end alone, with no state before it.
        QTRY_COMPARE(closed.events, QStringList { "finished" });
        QVERIFY(
            logger.contains(QStringLiteral("HID READER Failed to open device /dev/hidraw-test")));

        ReaderRig unreadable(descriptors::telephonyHeadset(), models::codes(models::Standart));
        unreadable.headset->setDescriptorFails(true);
        unreadable.start();
        QTRY_COMPARE(unreadable.events, QStringList { "finished" });
        QVERIFY(logger.contains(QStringLiteral("HID READER Failed to create decoder")));
        // The headset was opened in order to read the descriptor, so the reader has to close it
        // again before it reports the end. Without a decoder no lights are sent either.
        QCOMPARE(unreadable.headset->openConnections(), 0);
        QVERIFY(unreadable.headset->writes().isEmpty());
    }

    void callsBeforeStartWriteNothing()
    {
        kstest::CapturingLogger logger;
        ReaderRig rig(descriptors::telephonyHeadset(), models::codes(models::Standart));
        // This reader stays on the test's thread and is called directly. It is never started and
        // so has no decoder; the rig lends only its backend.
        HidReader reader(hid::HidDeviceInfo(), rig.backend);
        QSignalSpy ring(&reader, &HidReader::toRing);
        reader.onCallEnd();
        reader.onCallIncome();
        // The call state still moves on to ringing and is signalled once; without a decoder just
        // the lights are left out.
        QCOMPARE(ring.size(), 1);
        QVERIFY(logger.contains(QStringLiteral("HID READER there is no decoder")));
    }
};

// Supplies the application object and event loop without which lines queued from the reader's
// thread would not be delivered.
QTEST_GUILESS_MAIN(TestReader)
#include "tst_reader.moc"
