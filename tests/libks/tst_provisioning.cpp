/*
 * A provisioned configuration is followed from the workstation's hardware address to the stored
 * settings. The downloader builds and vets the address of the file, and fetches it over TLS. A
 * record starts with the settings in force, takes the file's keys in parse(), puts back what
 * validate() rejects and writes the rest in applyToSettings(). The monitor joins these and repeats
 * the download at an interval. Network tests use local servers, whose authority is trusted from
 * initTestCase() to cleanupTestCase().
 */
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QtTest>

#include "common/http/tlstrust.h"
#include "libks/settings/provisordownloader.h"
#include "libks/settings/provisormonitor.h"
#include "libks/settings/provisorsettings.h"
#include "libks/settings/workstationaddress.h"
#include "settingsfixture.h"
#include "support/capturinglogger.h"
#include "support/fakes/provisioning.h"
#include "support/httpserver.h"

using namespace ks::settings;
using settingstest::SettingsFixture;

namespace provisioningtest {

// Lower case and without separators, the form used in file names and in the User-Agent.
const QString kMac = QStringLiteral("0a1b2c3d4e5f");

// Fixed values, so that addresses and headers can be compared exactly. The hardware address comes
// from a function, which spares the tests from reading the machine's interfaces.
ProvisorDownloader::Options options()
{
    ProvisorDownloader::Options result;
    result.allowedHosts = { QStringLiteral("127.0.0.1") };
    result.version = QStringLiteral("5.15.1");
    result.macAddress = [] { return kMac; };
    return result;
}

// The result points into the fixture, which must outlive every record and monitor made from it.
// The last entry is asked whether the user is signed in, which decides if profile values count in
// comparisons.
ProvisorSettings::Sources sources(SettingsFixture &fixture, bool loginDone = true)
{
    return { fixture.global.get(), fixture.profile.get(), [loginDone] { return loginDone; } };
}

// Call this before making a record, because a record copies the settings when it is constructed.
// QVERIFY in a helper returns from the helper alone: the test is marked failed but carries on.
void switchProvisioningOn(SettingsFixture &fixture)
{
    fixture.global->autoprovision()->setAutoProvisionPowerOn(1);
    QVERIFY(fixture.global->commit());
}

} // namespace provisioningtest

using namespace provisioningtest;

class TestProvisioning : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The list is shared by the whole process, so the cleanup below empties it again.
        common::http::TlsTrust::SetExtraCaCertificates({ kstest::HttpServer::authority() });
    }
    void cleanupTestCase() { common::http::TlsTrust::SetExtraCaCertificates({}); }

    void missingKeysKeepTheSettingsInForce();
    void parseTakesWholeNumbersOnly();
    void validateCorrectsFromTheSettingsInForce();
    void validateNeedsProvisioningOn();
    void applyWritesSettingsAndCodecs();
    void codecPrioritiesMustAddUpToSix();
    void applyWithProvisioningOffWritesOnlyCodecsAndMonitoring();
    void comparisons();

    void physicalInterfaceNamesTheWorkstation();
    void fileAddress();
    void onlyHttpsFromAllowedHosts_data();
    void onlyHttpsFromAllowedHosts();
    void templateAddress();
    void downloadAndWait();
    void failedDownloadReportsNothing();
    void monitorRestartsOnlyForOtherMonitoring();
    void zeroIntervalDoesNotSpin();
};

void TestProvisioning::missingKeysKeepTheSettingsInForce()
{
    SettingsFixture fixture;
    fixture.profile->sip()->setSTUNPort(3478);
    fixture.global->sip()->setOutboundProxyHost(QStringLiteral("proxy.test"));
    QVERIFY(fixture.profile->commit());
    QVERIFY(fixture.global->commit());
    // The record is filled from both settings objects here, so keys absent from a file keep 3478
    // and proxy.test.
    ProvisorSettings record(sources(fixture), true);
    const ProvisorSettings before = record;
    record.parse(R"({"stun_server": "stun.example"})");
    QCOMPARE(record.stunServer, QStringLiteral("stun.example"));
    QCOMPARE(record.stunPort, 3478);
    QCOMPARE(record.outboundProxy, QStringLiteral("proxy.test"));
    QCOMPARE(record.rangeSipLocalPort, before.rangeSipLocalPort);

    // Neither broken text nor an array in place of an object may clear the record: the value from
    // the last good file stays.
    record.parse("not json");
    record.parse("[1, 2]");
    QCOMPARE(record.stunServer, QStringLiteral("stun.example"));
}

// A record made without sources starts at zero, so a rejected number shows as 0 and an accepted
// one as itself.
void TestProvisioning::parseTakesWholeNumbersOnly()
{
    ProvisorSettings record;
    // Four numbers are refused: true is a boolean, 1.5 has a fraction, 5e10 is beyond a 32-bit
    // integer and "300" is a string. The plain 1 is taken. The dots in the last two keys are part
    // of their names and do not lead into nested objects.
    record.parse(R"({"stun_enable": true, "stun_port": 1.5, "outbound_port": 5e10,
        "sip_server_expires": "300", "nat_udp_update_enable": 1,
        "autoprovision.server.url": "https://p.test/", "action_url.dns_failed": "https://a/"})");
    QCOMPARE(record.stunEnable, 0);
    QCOMPARE(record.stunPort, 0);
    QCOMPARE(record.outboundPort, 0);
    QCOMPARE(record.sipServerExpires, 0);
    QCOMPARE(record.natUdpUpdateEnable, 1);
    QCOMPARE(record.autoprovisionServerUrl, QStringLiteral("https://p.test/"));
    QCOMPARE(record.actionUrlDnsFailed, QStringLiteral("https://a/"));
}

// Each rejected value is replaced by the one in force, so the record can be applied even when
// validate() returns false.
void TestProvisioning::validateCorrectsFromTheSettingsInForce()
{
    SettingsFixture fixture;
    switchProvisioningOn(fixture);
    fixture.profile->sip()->setSTUNServer(QStringLiteral("stun.inforce"));
    fixture.profile->sip()->setSTUNPort(3478);
    fixture.profile->sip()->setRegistrationExpires(600);
    QVERIFY(fixture.profile->commit());
    fixture.global->sip()->setDynamicPortRange(7000, 8000);
    QVERIFY(fixture.global->commit());

    kstest::CapturingLogger log;
    ProvisorSettings record(sources(fixture), true);
    // The values are chosen to fail one check each. For example, the proxy is switched on with no
    // host, and the port range ends before it begins.
    record.parse(R"({"stun_server": "stun.file", "stun_port": 0, "stun_enable": 1,
        "sip_server_expires": 100, "outbound_proxy_enable": 1, "outbound_proxy": "",
        "outbound_port": 5070, "nat_udp_update_time": 2, "static_sip_local_port": 80,
        "range_sip_local_port": "6000-5000"})");
    QVERIFY(!record.validate());
    // The server name was fine by itself, but host and port are put back together, so a new host
    // is never paired with the old port.
    QCOMPARE(record.stunServer, QStringLiteral("stun.inforce"));
    QCOMPARE(record.stunPort, 3478);
    QCOMPARE(record.sipServerExpires, 600);
    // The proxy is also corrected as a group: the switch and the port both return to the values in
    // force.
    QCOMPARE(record.outboundProxyEnable, 0);
    QCOMPARE(record.outboundPort, fixture.global->sip()->outboundProxyPort());
    QCOMPARE(record.natUdpUpdateTime, fixture.profile->sip()->udpKeepAliveInterval());
    QCOMPARE(record.staticSipLocalPort, fixture.global->sip()->staticPort());
    // The range is rebuilt as text from the two numbers in force, 7000 and 8000.
    QCOMPARE(record.rangeSipLocalPort, QStringLiteral("7000-8000"));
    // The messages quote the rejected values, so they have to be logged before the correction
    // overwrites them.
    const QStringList expected = { QStringLiteral("stun_port check failed: 0"),
        QStringLiteral("sip_server_expires check failed: 100"),
        QStringLiteral("outbound proxy check failed: 1 :5070"),
        QStringLiteral("nat_udp_update_time check failed: 2"),
        QStringLiteral("static_sip_local_port check failed: 80"),
        QStringLiteral("range_sip_local_port check failed: 6000-5000") };
    for (const QString &text : expected)
        QVERIFY2(log.contains(text), qPrintable(text));

    ProvisorSettings onePart(sources(fixture), true);
    // A single number passes validate(), but applying must recognise that it is no range and leave
    // 7000 as the lower end.
    onePart.parse(R"({"range_sip_local_port": "5060"})");
    QVERIFY(onePart.validate());
    onePart.applyToSettings();
    QCOMPARE(fixture.global->sip()->dynamicPortRangeBegin(), 7000);
}

void TestProvisioning::validateNeedsProvisioningOn()
{
    SettingsFixture fixture;
    ProvisorSettings record(sources(fixture), true);
    record.parse(R"({"stun_port": 0})");
    // With provisioning off, false comes back without any correction: the port is still 0. A false
    // result alone therefore does not mean that the record was repaired.
    QVERIFY(!record.validate());
    QCOMPARE(record.stunPort, 0);
}

void TestProvisioning::applyWritesSettingsAndCodecs()
{
    SettingsFixture fixture;
    switchProvisioningOn(fixture);
    ProvisorSettings record(sources(fixture), true);
    // Codec keys are applied only to a record marked this way; the mark is set by the caller and
    // not by the file.
    record.codecsProvisioned = true;
    record.parse(R"({"outbound_proxy_enable": 1, "outbound_proxy": "proxy.file",
        "outbound_port": 5070, "stun_enable": 1, "stun_server": "stun.file", "stun_port": 3479,
        "sip_server_expires": 900, "nat_udp_update_enable": 1, "nat_udp_update_time": 25,
        "sip_local_port_method": 1, "static_sip_local_port": 5062,
        "range_sip_local_port": "6000-6100", "auto_provision_repeat_minutes": 5,
        "autoprovision.server.url": "https://prov.test/", "sip_user-agent": "UA {ver}",
        "codec_pcma_enable": 1, "codec_pcma_priority": 1, "codec_729_enable": 1,
        "codec_729_priority": 2, "codec_opus_enable": 0, "codec_opus_priority": 3})");
    QVERIFY(record.validate());
    // Guards the later check: the record must differ before applying, or a match afterwards would
    // prove nothing.
    QVERIFY(!record.matchesCurrent());
    record.applyToSettings();

    const SipGlobalSettings *globalSip = fixture.global->sip();
    QCOMPARE(globalSip->outboundProxyHost(), QStringLiteral("proxy.file"));
    QCOMPARE(globalSip->outboundProxyPort(), 5070);
    QVERIFY(globalSip->useOutboundProxy());
    QCOMPARE(globalSip->localPortType(), settings::LocalPortType::Dynamic);
    QCOMPARE(globalSip->dynamicPortRangeBegin(), 6000);
    QCOMPARE(globalSip->dynamicPortRangeEnd(), 6100);
    // The placeholder is stored as it came and is not replaced at this point.
    QCOMPARE(globalSip->userAgent(), QStringLiteral("UA {ver}"));
    QCOMPARE(fixture.global->autoprovision()->autoprovisionRepeatMinutes(), 5);
    QCOMPARE(fixture.profile->sip()->stunServer(), QStringLiteral("stun.file"));
    QCOMPARE(fixture.profile->sip()->registrationExpires(), 900);
    const SoundSettings *sound = fixture.profile->sound();
    const int pcma = sound->audioCodecPriority(QStringLiteral("PCMA/8000/1"));
    const int g729 = sound->audioCodecPriority(QStringLiteral("G729/8000/1"));
    // The scale turns round: 1 in the file means first, while a higher stored priority wins. PCMA
    // with 1 must therefore end above G729 with 2, and the disabled opus gets 0 whatever its
    // number.
    QVERIFY2(pcma > g729 && g729 > 0, qPrintable(sound->audioCodecs()));
    QCOMPARE(sound->audioCodecPriority(QStringLiteral("opus/48000/2")), 0);
    // Once written, the record and the settings agree again, so applying the same file later is
    // seen as no change.
    QVERIFY(record.sipMatchesCurrent());

    // What was written is in the files, not only pending.
    AppSettings reread(
        fixture.folder.filePath(QStringLiteral("settings.ini")), QString(), QString());
    reread.loadValues();
    QCOMPARE(reread.sip()->outboundProxyHost(), QStringLiteral("proxy.file"));
}

// The three priorities must be 1, 2 and 3 in some order, and their sum of 6 is what is checked.
void TestProvisioning::codecPrioritiesMustAddUpToSix()
{
    SettingsFixture fixture;
    switchProvisioningOn(fixture);
    const int before = fixture.profile->sound()->audioCodecPriority(QStringLiteral("PCMA/8000/1"));
    kstest::CapturingLogger log;
    ProvisorSettings record(sources(fixture), true);
    record.codecsProvisioned = true;
    // Here the sum is 1 + 1 + 1 = 3, so no codec is touched, not even the one to be disabled. The
    // rest of the file is still applied.
    record.parse(R"({"codec_pcma_enable": 0, "codec_pcma_priority": 1, "codec_729_priority": 1,
        "codec_opus_priority": 1, "stun_server": "stun.applied"})");
    record.applyToSettings();
    QVERIFY(log.contains(QStringLiteral("Codecs priorities check failed")));
    QCOMPARE(fixture.profile->sound()->audioCodecPriority(QStringLiteral("PCMA/8000/1")), before);
    QCOMPARE(fixture.profile->sip()->stunServer(), QStringLiteral("stun.applied"));
}

void TestProvisioning::applyWithProvisioningOffWritesOnlyCodecsAndMonitoring()
{
    SettingsFixture fixture;
    ProvisorSettings record(sources(fixture), true);
    record.codecsProvisioned = true;
    record.parse(R"({"stun_server": "stun.ignored", "auto_provision_repeat_minutes": 7,
        "codec_pcma_enable": 1, "codec_pcma_priority": 1, "codec_729_enable": 1,
        "codec_729_priority": 2, "codec_opus_enable": 1, "codec_opus_priority": 3})");
    // A false result does not stop the next call from writing the parts that are allowed while
    // provisioning is off.
    QVERIFY(!record.validate());
    record.applyToSettings();
    QVERIFY(fixture.profile->sip()->stunServer() != QStringLiteral("stun.ignored"));
    QCOMPARE(fixture.global->autoprovision()->autoprovisionRepeatMinutes(), 7);
    // Opus is third in the file and gets 1, the lowest priority that still means enabled.
    QCOMPARE(fixture.profile->sound()->audioCodecPriority(QStringLiteral("opus/48000/2")), 1);

    // A file can switch provisioning off.
    switchProvisioningOn(fixture);
    // Made after the switch, so it starts with provisioning on and the file's 0 is a real change.
    ProvisorSettings off(sources(fixture), true);
    off.parse(R"({"auto_provision_power_on": 0})");
    off.applyToSettings();
    QCOMPARE(fixture.global->autoprovision()->autoprovisionPowerOn(), 0);
}

void TestProvisioning::comparisons()
{
    SettingsFixture fixture;
    switchProvisioningOn(fixture);
    // Not signed in: the record is compared with the global settings while profile values are left
    // out.
    ProvisorSettings current(sources(fixture, false), true);
    QVERIFY(current.matchesCurrent());
    ProvisorSettings stun = current;
    stun.stunServer = QStringLiteral("other");
    QVERIFY(stun.sipMatchesCurrent()); // profile values count only once signed in
    QVERIFY(stun.sameMonitoring(current));
    // The same change as above with the user signed in now counts. The global comparison still
    // passes, because the STUN server belongs to the profile.
    ProvisorSettings signedIn(sources(fixture, true), true);
    signedIn.stunServer = QStringLiteral("other");
    QVERIFY(!signedIn.sipMatchesCurrent());
    QVERIFY(signedIn.globalSipMatchesCurrent());
    ProvisorSettings interval = current;
    // The interval concerns the monitor, so it breaks sameMonitoring(), and matchesCurrent() along
    // with it.
    interval.autoProvisionRepeatMinutes = 9;
    QVERIFY(!interval.sameMonitoring(current));
    QVERIFY(!interval.matchesCurrent());
    // Made without sources, a record is inactive and never counts as the same monitoring as an
    // active one.
    ProvisorSettings inactive;
    QVERIFY(!inactive.isActive());
    QVERIFY(!inactive.sameMonitoring(current));
}

void TestProvisioning::physicalInterfaceNamesTheWorkstation()
{
    QTemporaryDir sysfs;
    // In sysfs a network interface backed by hardware has a device entry. Only enp3s0 gets one
    // here, so docker0 and veth1 are known to be virtual.
    QVERIFY(QDir(sysfs.path()).mkpath(QStringLiteral("class/net/enp3s0/device")));
    QVERIFY(QDir(sysfs.path()).mkpath(QStringLiteral("class/net/docker0")));
    QVERIFY(QDir(sysfs.path()).mkpath(QStringLiteral("class/net/veth1")));
    const QList<WorkstationAddress::Interface> interfaces = {
        { QStringLiteral("lo"), QStringLiteral("00:00:00:00:00:00"), true },
        { QStringLiteral("docker0"), QStringLiteral("02:42:AC:11:00:01"), false },
        { QStringLiteral("veth1"), QStringLiteral("9E:11:22:33:44:55"), false },
        { QStringLiteral("enp3s0"), QStringLiteral("0A:1B:2C:3D:4E:5F"), false },
    };
    // The physical interface is chosen although it is last in the list, and 0A:1B:2C:3D:4E:5F
    // comes back in lower case without colons.
    QCOMPARE(WorkstationAddress::choose(interfaces, sysfs.path()), kMac);
    // Leaving out the physical interface gives an empty string, not the address of a virtual one,
    // which could change between starts.
    QCOMPARE(WorkstationAddress::choose(interfaces.mid(0, 3), sysfs.path()), QString());
}

void TestProvisioning::fileAddress()
{
    QNetworkAccessManager manager;
    ProvisorDownloader downloader(&manager, options());
    // The slash before the file name is added only when the address lacks one, so both spellings
    // lead to the same file.
    QCOMPARE(downloader.fileUrl(QStringLiteral("https://p.test/cfg/")),
        QStringLiteral("https://p.test/cfg/0a1b2c3d4e5f.cfg"));
    QCOMPARE(downloader.fileUrl(QStringLiteral("https://p.test/cfg")),
        QStringLiteral("https://p.test/cfg/0a1b2c3d4e5f.cfg"));
}

void TestProvisioning::onlyHttpsFromAllowedHosts_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https, allowed") << "https://127.0.0.1:4443/x" << true;
    QTest::newRow("plain http") << "http://127.0.0.1/x" << false;
    QTest::newRow("other host") << "https://evil.test/x" << false;
    // What stands before the @ is user info, and the host is evil.test. A check on how the text
    // begins would accept this row.
    QTest::newRow("host as user info") << "https://127.0.0.1@evil.test/x" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
}

void TestProvisioning::onlyHttpsFromAllowedHosts()
{
    QFETCH(QString, url);
    QFETCH(bool, allowed);
    QNetworkAccessManager manager;
    ProvisorDownloader downloader(&manager, options());
    QCOMPARE(downloader.isAllowed(QUrl(url)), allowed);
    // The server the installation names is the operator's: its host is allowed too.
    ProvisorDownloader configured(
        &manager, ProvisorDownloader::DefaultOptions(QStringLiteral("https://evil.test/cfg/")));
    QCOMPARE(configured.isAllowed(QUrl(url)),
        QUrl(url).host() == QLatin1String("evil.test") && url.startsWith(QLatin1String("https:")));
    if (!allowed) {
        QSignalSpy finished(&downloader, &ProvisorDownloader::finished);
        QVERIFY(!downloader.startWithTemplate(url, QString()));
        // A refused address is reported by the return value alone; the finished signal stays
        // silent.
        QCOMPARE(finished.count(), 0);
    }
}

void TestProvisioning::templateAddress()
{
    kstest::HttpServer server(kstest::HttpServer::Tls::Trusted);
    server.setResponse(
        QStringLiteral("/fail/0a1b2c3d4e5f/0a1b2c3d4e5f"), kstest::HttpServer::Response(200, "ok"));
    QNetworkAccessManager manager;
    ProvisorDownloader downloader(&manager, options());
    QSignalSpy finished(&downloader, &ProvisorDownloader::finished);
    // An empty template also returns false but does signal finished, and during the call itself,
    // so a caller may rely on the signal here.
    QVERIFY(!downloader.startWithTemplate(QString(), QStringLiteral("x")));
    QCOMPARE(finished.count(), 1);

    QSignalSpy done(&downloader, &ProvisorDownloader::done);
    // The address ends in a slash and the template brings its own, so one is cut off to avoid a
    // double slash in the path.
    const QString base = server.url(QStringLiteral("/")).toString();
    // $active_url becomes the second argument and $mac is replaced at both places, which gives the
    // path the server was told to answer.
    QVERIFY(downloader.startWithTemplate(
        QStringLiteral("$active_url/fail/$mac/$mac"), base.chopped(1)));
    QTRY_COMPARE(done.count(), 1);
    QCOMPARE(done.first().first().toByteArray(), QByteArray("ok"));
    const auto request = server.requests().constFirst();
    // The header is put together from the version and the hardware address in options().
    QCOMPARE(request.header("User-Agent"), QByteArray("KSOLVEK 5.15.1 0a1b2c3d4e5f"));
}

void TestProvisioning::downloadAndWait()
{
    SettingsFixture fixture;
    kstest::HttpServer server(kstest::HttpServer::Tls::Trusted);
    kstest::fakes::Provisioning provisioning(server);
    provisioning.Publish(kMac, { { QStringLiteral("stun_server"), QStringLiteral("stun.far") } });
    QNetworkAccessManager manager;
    ProvisorMonitor monitor(&manager, options(), sources(fixture));
    ProvisorSettings record(sources(fixture), true);
    // Returns after the answer has been parsed into the record, so the value can be read at once
    // without a retrying check.
    QVERIFY(monitor.downloadAndWait(provisioning.ServerUrl().toString(), record));
    QCOMPARE(record.stunServer, QStringLiteral("stun.far"));
    QCOMPARE(provisioning.Requests(kMac).size(), 1);

    ProvisorSettings refused(sources(fixture), true);
    // The host is allowed, but the scheme is not https, so this fails before a request is made.
    QVERIFY(!monitor.downloadAndWait(QStringLiteral("http://127.0.0.1/cfg/"), refused));
}

void TestProvisioning::failedDownloadReportsNothing()
{
    SettingsFixture fixture;
    // This certificate was not issued by the authority trusted in initTestCase(), so the
    // connection fails and the published value must not reach the record.
    kstest::HttpServer untrusted(kstest::HttpServer::Tls::SelfSigned);
    kstest::fakes::Provisioning provisioning(untrusted);
    provisioning.Publish(kMac, { { QStringLiteral("stun_server"), QStringLiteral("forged") } });
    QNetworkAccessManager manager;
    ProvisorMonitor monitor(&manager, options(), sources(fixture));
    ProvisorSettings record(sources(fixture), true);
    QVERIFY(!monitor.downloadAndWait(provisioning.ServerUrl().toString(), record));
    QVERIFY(record.stunServer != QStringLiteral("forged"));

    kstest::HttpServer server(kstest::HttpServer::Tls::Trusted);
    // Nothing is published here, so the connection succeeds but there is no file; that has to
    // count as a failure too.
    kstest::fakes::Provisioning missing(server);
    QVERIFY(!monitor.downloadAndWait(missing.ServerUrl().toString(), record));
}

void TestProvisioning::monitorRestartsOnlyForOtherMonitoring()
{
    SettingsFixture fixture;
    kstest::HttpServer server(kstest::HttpServer::Tls::Trusted);
    kstest::fakes::Provisioning provisioning(server);
    provisioning.Publish(kMac, { { QStringLiteral("stun_server"), QStringLiteral("stun.far") } });
    QNetworkAccessManager manager;
    ProvisorMonitor monitor(&manager, options(), sources(fixture));
    QSignalSpy activated(&monitor, &ProvisorMonitor::activate);

    ProvisorSettings record(sources(fixture), true);
    record.autoProvisionPowerOn = 1;
    record.autoProvisionRepeatMinutes = 5;
    record.autoprovisionServerUrl = provisioning.ServerUrl().toString();
    monitor.restart(record);
    QVERIFY(monitor.isMonitoring());
    // Five minutes are 5 * 60 * 1000 = 300000 ms.
    QCOMPARE(monitor.intervalMs(), 300000);
    // The first download starts with the monitor and not after the first interval, which is why it
    // arrives within the wait.
    QTRY_COMPARE(activated.count(), 1);
    QCOMPARE(
        activated.first().first().value<ProvisorSettings>().stunServer, QStringLiteral("stun.far"));

    // The STUN server is no part of what is monitored, so this restart must leave the running
    // monitor alone.
    ProvisorSettings stunOnly = record;
    stunOnly.stunServer = QStringLiteral("changed");
    monitor.restart(stunOnly);
    // Runs pending events, so that a download started by mistake would have its chance before the
    // requests are counted.
    QTest::qWait(0);
    QCOMPARE(provisioning.Requests(kMac).size(), 1);

    ProvisorSettings off = record;
    off.autoProvisionPowerOn = 0;
    monitor.restart(off);
    QVERIFY(!monitor.isMonitoring());
    // After a stop even the same record starts the monitor afresh, with a new download at once:
    // the second request.
    monitor.restart(record);
    QTRY_COMPARE(provisioning.Requests(kMac).size(), 2);
}

void TestProvisioning::zeroIntervalDoesNotSpin()
{
    SettingsFixture fixture;
    QNetworkAccessManager manager;
    ProvisorMonitor monitor(&manager, options(), sources(fixture));
    ProvisorSettings record;
    record.codecsProvisioned = true;
    // A timer of 0 ms would fire on each pass of the event loop and download without pause, so the
    // interval is raised to one minute, 60000 ms.
    record.autoProvisionRepeatMinutes = 0;
    // The test starts no server at this address; only the interval matters.
    record.autoprovisionServerUrl = QStringLiteral("https://127.0.0.1:1/");
    monitor.restart(record);
    QCOMPARE(monitor.intervalMs(), 60000);
}

QTEST_GUILESS_MAIN(TestProvisioning)
#include "tst_provisioning.moc"
