/*
 * Checks the system, device and environment facts collected by SystemInfo and DeviceInfo against a
 * made-up root folder. initTestCase() fills that folder once with files laid out like /proc, /sys
 * and /etc, and Fixture() points the sources there and has a shell print canned text in place of
 * the hardware queries. File facts are read directly, while video and sound answers come from
 * processes, so those tests turn the event loop or watch the log. The parsers also get short
 * inputs of their own for limits and malformed text.
 */
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include "diagnosttesting.h"
#include "ksdiagnost/adapters/deviceinfo.h"
#include "ksdiagnost/adapters/deviceparsers.h"
#include "ksdiagnost/sysinfo/systeminfo.h"
#include "support/capturinglogger.h"

using namespace diagnosttest;
using namespace ks::diagnost;
using adapters::DeviceInfo;
using adapters::DeviceParsers;
using adapters::DeviceSources;

namespace {

// Blocks separated by blank lines, one for each device. The VGA and 3D controllers have to be
// reported; the audio device and the "Display controller" do not. The last block also has no
// driver line.
const QByteArray kLspci = "Slot:\t00:02.0\nClass:\tVGA compatible controller\n"
                          "Vendor:\tIntel Corporation\nDevice:\tUHD Graphics 620\nDriver:\ti915\n"
                          "\n"
                          "Slot:\t00:1f.3\nClass:\tAudio device\nVendor:\tIntel Corporation\n"
                          "Device:\tSunrise Point-LP HD Audio\nDriver:\tsnd_hda_intel\n"
                          "\n"
                          "Slot:\t01:00.0\nClass:\t3D controller\nVendor:\tNVIDIA Corporation\n"
                          "Device:\tGP108M [GeForce MX150]\nDriver:\tnvidia\n"
                          "\n"
                          "Slot:\t02:00.0\nClass:\tDisplay controller\nVendor:\tMatrox\n"
                          "Device:\tG200\n";
// Each card takes two lines, and only the part after " - " in the first one is its name.
const QByteArray kCards = " 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n"
                          "                      HDA Intel PCH at 0xf1230000 irq 130\n"
                          " 1 [NVidia         ]: HDA-Intel - HDA NVidia\n"
                          "                      HDA NVidia at 0xf1080000 irq 17\n";

} // namespace

class SystemInfoTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once for the whole class, so the tests share these files and must not change them.
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        const QString root = m_root.path();
        QVERIFY(writeFile(root + QStringLiteral("/sys/class/dmi/id/sys_vendor"), "LENOVO\n"));
        QVERIFY(
            writeFile(root + QStringLiteral("/sys/class/dmi/id/product_name"), "ThinkPad T14\n"));
        QVERIFY(writeFile(root + QStringLiteral("/proc/cpuinfo"),
            "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Core(TM) "
            "i5-8250U\n"));
        // 16303104 kB / 1024 is exactly 15921 MB, the value the tests expect.
        QVERIFY(writeFile(root + QStringLiteral("/proc/meminfo"),
            "MemTotal:       16303104 kB\nMemFree:         1000000 kB\n"));
        // VmHWM is just under one megabyte and VmRSS above it, so the log test sees both ways of
        // printing a size.
        QVERIFY(writeFile(root + QStringLiteral("/proc/self/status"),
            "Name:\twatchdog\nVmPeak:\t  409600 kB\nVmSize:\t  307200 kB\nVmHWM:\t    1023 kB\n"
            "VmRSS:\t    2048 kB\nVmData:\t   10240 kB\nVmStk:\t     132 kB\nVmPTE:\t     100 kB\n"
            "VmSwap:\t       0 kB\n"));
        // The process name holds spaces and brackets, so the fields can only be counted from the
        // last closing bracket. From there, 25 and 5 are the minor and major faults, 30 together.
        QVERIFY(writeFile(root + QStringLiteral("/proc/self/stat"),
            "4242 (kswatch (dog) x) S 1 4242 4242 0 -1 4194560 25 0 5 0 10 2\n"));
        QVERIFY(writeFile(root + QStringLiteral("/proc/uptime"), "12345.67 98765.43\n"));
        // The leading zero in 05 disappears when the version is parsed, so 535.104.5 is what shows
        // up later.
        QVERIFY(writeFile(root + QStringLiteral("/sys/module/nvidia/version"), "535.104.05\n"));
        QVERIFY(writeFile(root + QStringLiteral("/sys/class/power_supply/AC/type"), "Mains\n"));
        QVERIFY(writeFile(root + QStringLiteral("/sys/class/power_supply/AC/online"), "1\n"));
        QVERIFY(writeFile(root + QStringLiteral("/etc/os-release"),
            "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"));
        QVERIFY(writeFile(root + QStringLiteral("/proc/sys/kernel/osrelease"), "6.1.0-test\n"));
        QVERIFY(writeFile(root + QStringLiteral("/lspci.txt"), kLspci));
        QVERIFY(writeFile(root + QStringLiteral("/cards.txt"), kCards));
    }

    void writeAllGivesTheThreeSections()
    {
        qputenv("LANG", "ru_RU.UTF-8");
        qputenv("KS_TEST_SECRET", "hunter2");
        SystemInfo info(Fixture());
        // The text already there must survive: WriteAllText() appends to the string and does not
        // replace it.
        QString text = QStringLiteral("before\n");
        QVERIFY(info.WriteAllText(&text));
        qunsetenv("KS_TEST_SECRET");
        const QStringList lines = text.split(QLatin1Char('\n'));
        QCOMPARE(lines.at(0), QStringLiteral("before"));
        QCOMPARE(lines.at(1), QStringLiteral("---------- System info ------------------"));
        const QStringList systemLabels = { "Build ABI: ", "Build CPU: ", "Current CPU: ",
            "Kernel type: ", "Kernel version: ", "Pretty product name: ", "Product type: ",
            "Product version: ", "Qt build version: ", "Qt runtime version: ",
            "CPU logical cores: " };
        for (int i = 0; i < systemLabels.size(); ++i)
            QVERIFY2(lines.at(2 + i).startsWith(systemLabels.at(i)), qPrintable(lines.at(2 + i)));
        QCOMPARE(lines.at(10), QStringLiteral("Qt build version: " QT_VERSION_STR));
        // The name comes from PRETTY_NAME and not from the shorter NAME entry.
        QCOMPARE(lines.at(13), QStringLiteral("Name: Debian GNU/Linux 12 (bookworm)"));
        QCOMPARE(lines.at(14), QStringLiteral("Version: 6.1.0-test"));
        QVERIFY(lines.at(15).startsWith(QStringLiteral("Kernel type: ")));
        QVERIFY(lines.at(15).endsWith(QStringLiteral("-bit")));
        QVERIFY(lines.at(16).startsWith(QStringLiteral("User: ")));
        QVERIFY(lines.at(17).startsWith(QStringLiteral("Computer: ")));
        QCOMPARE(lines.at(18), QString());
        QCOMPARE(lines.at(19), QStringLiteral("---------- Device info ------------------"));
        QCOMPARE(lines.at(20), QStringLiteral("Computer Manufacturer: LENOVO"));
        QCOMPARE(lines.at(21), QStringLiteral("Computer Model: ThinkPad T14"));
        QCOMPARE(lines.at(22), QStringLiteral("CPU Model: Intel(R) Core(TM) i5-8250U"));
        QCOMPARE(lines.at(23), QStringLiteral("RAM size: 15921 MB"));
        QCOMPARE(lines.at(24), QString());
        QCOMPARE(lines.at(25), QStringLiteral("---------- Process Environment ----------"));
        // Only the allowed variables, nothing that could carry a secret.
        const QStringList environment = lines.mid(26);
        QVERIFY(environment.contains(QStringLiteral("LANG=ru_RU.UTF-8")));
        for (const QString &line : environment) {
            if (!line.isEmpty())
                QVERIFY2(SystemInfo::EnvironmentAllowList().contains(line.section('=', 0, 0)),
                    qPrintable(line));
        }
        QVERIFY(!text.contains(QStringLiteral("hunter2")));

        QString model;
        QString manufacturer;
        // The model is the first argument and the manufacturer the second, the reverse of the
        // order in the written text.
        QVERIFY(info.GetComputerInfo(model, manufacturer));
        QCOMPARE(model, QStringLiteral("ThinkPad T14"));
        QCOMPARE(manufacturer, QStringLiteral("LENOVO"));
        QCOMPARE(info.GetRamSize(), QStringLiteral("15921"));
        QVERIFY(info.IsPowerStatusKnown());
    }

    void missingFactsReadUnknown()
    {
        // An empty root makes every file lookup fail, whatever the machine that runs the test has
        // to offer.
        QTemporaryDir empty;
        DeviceSources sources;
        sources.root = empty.path();
        kstest::CapturingLogger log;
        SystemInfo info(sources, false);
        QString text;
        // This writes the device lines alone, without the heading that WriteAllText() puts above
        // them.
        info.WriteDeviceInfoText(&text);
        // Missing texts read "Unknown", while a missing memory size is the number -1, which keeps
        // its unit in the text.
        QCOMPARE(text,
            QStringLiteral("Computer Manufacturer: Unknown\nComputer Model: Unknown\n"
                           "CPU Model: Unknown\nRAM size: -1 MB\n"));
        QCOMPARE(info.GetRamSize(), QStringLiteral("-1"));
        QVERIFY(log.contains(QStringLiteral("Failed to get RAM size from OS")));
        QVERIFY(!info.IsPowerStatusKnown());
    }

    void queriesFindVideoAdaptersAndSoundCards()
    {
        kstest::CapturingLogger log;
        SystemInfo info(Fixture());
        QSignalSpy received(&info, &ISystemInfo::infoForStatReceived);
        // Nothing has been asked for yet; the list stays empty until a query has answered.
        QVERIFY(info.GetVideoAdapters().isEmpty());
        info.RequestInfoForStat();
        // One signal stands for both answers, so the adapters and the sound cards can be read as
        // soon as it has come.
        QTRY_COMPARE(received.count(), 1);
        const QList<VideoAdapterInfo> adapters = info.GetVideoAdapters();
        QCOMPARE(adapters.size(), 2);
        QCOMPARE(adapters.at(0).name, QStringLiteral("Intel Corporation UHD Graphics 620"));
        // The driver is i915, and the fixture holds a version file for nvidia only. A missing
        // version stays null, and the log line then ends after "driverVersion: ".
        QVERIFY(adapters.at(0).driverVersion.isNull());
        QCOMPARE(adapters.at(1).name, QStringLiteral("NVIDIA Corporation GP108M [GeForce MX150]"));
        QCOMPARE(adapters.at(1).driverVersion, QVersionNumber(535, 104, 5));
        QCOMPARE(info.GetSoundCard(), QStringLiteral("HDA Intel PCH, HDA NVidia"));
        QVERIFY(log.contains(QStringLiteral("DEVICE INFO video adapter name: Intel Corporation UHD "
                                            "Graphics 620 , driverVersion: ")));
        QVERIFY(log.contains(QStringLiteral(" , driverVersion: 535.104.5")));

        // The answers are kept: asking again signals at once and runs nothing.
        log.clear();
        info.RequestInfoForStat();
        // There is no turn of the event loop in between, so the second signal has to be emitted
        // inside the call itself.
        QCOMPARE(received.count(), 2);
        QVERIFY(!log.contains(QStringLiteral("DEVICE INFO requesting")));
    }

    void queriesThatFailOrRunLong()
    {
        kstest::CapturingLogger log;
        DeviceSources sources = Fixture();
        // One query fails at the start and the other runs for 30 seconds, which shows that each
        // keeps its own state.
        sources.videoProgram = m_root.filePath(QStringLiteral("no-such-program"));
        sources.soundProgram = QStringLiteral("/bin/sh");
        sources.soundArguments = { QStringLiteral("-c"), QStringLiteral("sleep 30") };
        auto info = std::make_unique<SystemInfo>(sources);
        info->RequestInfoForStat();
        QTRY_VERIFY(log.contains(QStringLiteral(
            "DEVICE INFO request video adapter error: The process failed to start.")));
        QVERIFY(info->GetVideoAdapters().isEmpty());
        // The failed video query does not block a new request, but the sound query is still busy,
        // so it is reported as running and not started twice.
        info->RequestInfoForStat();
        QVERIFY(
            log.contains(QStringLiteral("DEVICE INFO sound card request is already running...")));
        // Going away ends the query that still runs.
        info.reset();
    }

    void parsers()
    {
        // The unit changes at 1048576 bytes, one megabyte; one byte less is still printed in
        // bytes.
        QCOMPARE(DeviceParsers::MemorySize(1048575), QStringLiteral("1048575bytes"));
        QCOMPARE(DeviceParsers::MemorySize(1048576), QStringLiteral("1mb"));
        // The name here is "a) b", so counting has to begin after the last bracket. There S is
        // field 3 of the line, which makes 7 field 10 and 9 field 12, the two fault counts.
        QCOMPARE(DeviceParsers::PageFaults("1 (a) b) S 1 2 3 4 5 6 7 8 9\n"), 7 + 9);
        // A line that cannot be read gives -1, which differs from a real count of 0.
        QCOMPARE(DeviceParsers::PageFaults("garbage"), -1);
        // Without a "model name" line the "Model" line is used, and "Hardware" is not taken for
        // it.
        QCOMPARE(DeviceParsers::CpuModel("Hardware\t: BCM2835\nModel\t: Raspberry Pi 4\n"),
            QStringLiteral("Raspberry Pi 4"));
        // Text without the " - " of a card line is passed on whole, without its line break.
        QCOMPARE(DeviceParsers::SoundCards("--- no soundcards ---\n"),
            QStringLiteral("--- no soundcards ---"));
        QCOMPARE(DeviceParsers::MemoryTotalMb("MemFree: 10 kB\n"), -1);
        // Answers with an empty string whatever it is asked, so the check below is about the name
        // alone.
        const auto none = [](const QString &) { return QString(); };
        // The equals sign belongs to the vendor's name and must not be taken for a separator. The
        // adapter also counts without a driver line.
        QCOMPARE(DeviceParsers::VideoAdapters(QByteArray("Class:\tVGA compatible controller\n"
                                                         "Vendor:\tX=Y\nDevice:\tZ\n"),
                     none)
                     .first()
                     .name,
            QStringLiteral("X=Y Z"));
    }

    void memoryCountersAreLogged()
    {
        kstest::CapturingLogger log;
        QElapsedTimer clock;
        clock.start();
        // Sizes in the status file are in kB, so 1023 becomes 1023 * 1024 = 1047552 bytes, and
        // 2048 becomes 2mb.
        DeviceInfo::PrintMemoryInfo(Fixture());
        DeviceInfo::ProcessTimeInfo(clock, Fixture());
        QVERIFY(log.contains(QStringLiteral("PageFaultCount. The number of page faults: 30")));
        QVERIFY(log.contains(QStringLiteral("VmHWM. The peak resident set size: 1047552bytes")));
        QVERIFY(log.contains(QStringLiteral("VmRSS. The current resident set size: 2mb")));
        // The uptime of 12345.67 is cut to whole seconds; rounding would give 12346.
        QVERIFY(log.contains(QStringLiteral("System is runinng: 12345 seconds")));
        QVERIFY(log.contains(QStringLiteral("Process is runinng: 0 seconds")));
    }

private:
    // Returns the sources by value, so a test can change its own copy, as the one with failing
    // queries does.
    DeviceSources Fixture() const
    {
        DeviceSources sources;
        sources.root = m_root.path();
        sources.videoProgram = QStringLiteral("/bin/sh");
        // The path is put in single quotes so that the shell takes it as one word even if the
        // temporary folder's name has spaces.
        sources.videoArguments = { QStringLiteral("-c"),
            QStringLiteral("cat '%1'").arg(m_root.filePath(QStringLiteral("lspci.txt"))) };
        sources.soundProgram = QStringLiteral("/bin/sh");
        sources.soundArguments = { QStringLiteral("-c"),
            QStringLiteral("cat '%1'").arg(m_root.filePath(QStringLiteral("cards.txt"))) };
        return sources;
    }

    // Holds the made-up root for the lifetime of the test object and removes it at the end.
    QTemporaryDir m_root;
};

QTEST_GUILESS_MAIN(SystemInfoTest)
#include "tst_sysinfo.moc"
