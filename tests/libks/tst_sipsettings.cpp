/*
 * Checks the way of SIP and sound settings from the stored files to the phone engine. The first
 * tests call the sipvalues functions directly and pin down which values pass, which are replaced
 * and by what. The later ones change settings, commit them and let a SipSettingsApplier hand them
 * on, either by an apply call or by following the commits. What arrived is read from the fields of
 * the fake phone, or, for call links, from the desktop's registered handlers.
 */
#include <QtTest/QtTest>

#include "desktop/urlhandlers.h"
#include "libks/settings/sipsettingsapplier.h"
#include "libks/settings/sipvaluerules.h"
#include "settingsfixture.h"
#include "support/capturinglogger.h"

using namespace ks::settings;
using settingstest::SettingsFixture;

class TestSipSettings : public QObject
{
    Q_OBJECT

private slots:
    void sipPortRange_data();
    void sipPortRange();
    void rtpPortRange_data();
    void rtpPortRange();
    void singleValues();
    void userAgentTemplate();

    void globalSettingsReachTheCore();
    void userAgentIsSetOnlyWhenItChanges();
    void profileSettingsReachTheEngine();
    void codecPrioritiesKeepPcmuBelowEnabledCodecs();
    void connectedProfileFollowsCommits();
    void failedEngineSetterIsLoggedAndTheRestApplied();
    void messageLinksComeWithTheCallLinks();

private:
    // Fixed values for the user agent placeholders; the expected strings below depend on them,
    // such as "Z 5.15.1 Windows/0a1b2c3d4e5f".
    static SipSettingsApplier::Identity identity()
    {
        SipSettingsApplier::Identity id;
        id.version = QStringLiteral("5.15.1");
        id.productType = QStringLiteral("windows");
        id.macAddress = [] { return QStringLiteral("0a1b2c3d4e5f"); };
        id.applicationName = QStringLiteral("Z.EROROV.test");
        return id;
    }
};

// A bad begin becomes 5080 and a bad end 65535. The end is judged against the corrected begin, and
// a -1 on either side resets the pair.
void TestSipSettings::sipPortRange_data()
{
    QTest::addColumn<int>("begin");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("wantBegin");
    QTest::addColumn<int>("wantEnd");
    QTest::newRow("valid pair") << 6000 << 7000 << 6000 << 7000;
    // Below the fallback begin of 5080 but still accepted, so 5080 is a replacement value and not
    // the lower limit.
    QTest::newRow("static 5060") << 5060 << 5060 << 5060 << 5060;
    // 80 is refused as begin and becomes 5080; the end of 80 now lies below it and becomes 65535.
    QTest::newRow("static 80") << 80 << 80 << 5080 << 65535;
    QTest::newRow("end below begin") << 20000 << 10000 << 20000 << 65535;
    QTest::newRow("end out of range") << 6000 << 70000 << 6000 << 65535;
    // Begin 10 becomes 5080, and 6000 is still above that, so the end survives.
    QTest::newRow("bad begin keeps a valid end") << 10 << 6000 << 5080 << 6000;
    QTest::newRow("bad begin, end below 5080") << 10 << 5000 << 5080 << 65535;
    // Unlike 70000 above, which costs the end alone, -1 also discards the valid begin of 6000.
    QTest::newRow("end -1") << 6000 << -1 << 5080 << 65535;
    QTest::newRow("begin -1") << -1 << 6000 << 5080 << 65535;
    QTest::newRow("both -1") << -1 << -1 << 5080 << 65535;
}

void TestSipSettings::sipPortRange()
{
    QFETCH(int, begin);
    QFETCH(int, end);
    QFETCH(int, wantBegin);
    QFETCH(int, wantEnd);
    QCOMPARE(sipvalues::SipPortRange(begin, end), qMakePair(wantBegin, wantEnd));
}

// Same pattern as the SIP ports with a fallback begin of 10000: 500 is replaced, and ends of 8000
// or 9000, though above 500, are below 10000 and become 65535.
void TestSipSettings::rtpPortRange_data()
{
    QTest::addColumn<int>("begin");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("wantBegin");
    QTest::addColumn<int>("wantEnd");
    QTest::newRow("valid") << 12000 << 14000 << 12000 << 14000;
    QTest::newRow("begin too low") << 500 << 8000 << 10000 << 65535;
    QTest::newRow("end below new begin") << 500 << 9000 << 10000 << 65535;
    QTest::newRow("end out of range") << 12000 << 0 << 12000 << 65535;
}

void TestSipSettings::rtpPortRange()
{
    QFETCH(int, begin);
    QFETCH(int, end);
    QFETCH(int, wantBegin);
    QFETCH(int, wantEnd);
    QCOMPARE(sipvalues::RtpPortRange(begin, end), qMakePair(wantBegin, wantEnd));
}

// One pair per rule and edge: the values next to a limit show whether it is inclusive and whether
// a bad value is clamped or replaced by a default.
void TestSipSettings::singleValues()
{
    QCOMPARE(sipvalues::DtmfMode(1), 0);
    QCOMPARE(sipvalues::DtmfMode(2), 2);
    QCOMPARE(sipvalues::DtmfMode(3), 0); // INFO is sent as RFC 2833
    QCOMPARE(sipvalues::DtmfMode(42), 0);
    QCOMPARE(sipvalues::LocalPortType(7), 2);
    // The size counts for type 2 alone; types 1 and 9 give -1 whatever the size.
    QCOMPARE(sipvalues::JitterBuffer(1, 500), -1);
    QCOMPARE(sipvalues::JitterBuffer(9, 500), -1);
    // 40 is accepted and 30 is not, but 30 becomes the default of 200 and is not raised to 40.
    QCOMPARE(sipvalues::JitterBuffer(2, 30), 200);
    QCOMPARE(sipvalues::JitterBuffer(2, 40), 40);
    QCOMPARE(sipvalues::JitterBuffer(2, 999), 999);
    // 65535 has a meaning of its own here and gives -1, neither the size nor the default.
    QCOMPARE(sipvalues::JitterBuffer(2, 65535), -1);
    QCOMPARE(int(sipvalues::DtmfPayload(101)), 101);
    // An unusable payload falls back to 96, while 65535 is a special case that ends up as 255.
    QCOMPARE(int(sipvalues::DtmfPayload(200)), 96);
    QCOMPARE(int(sipvalues::DtmfPayload(65535)), 255);
    QCOMPARE(sipvalues::RegistrationExpires(60), 180);
    QCOMPARE(sipvalues::RegistrationExpires(7200), 7200);
    // 7200 is the last value accepted. One more gives the default of 180, not the limit.
    QCOMPARE(sipvalues::RegistrationExpires(7201), 180);
    // Too short an interval is raised to 20, -1 passes unchanged, and switched off gives 0
    // whatever the interval.
    QCOMPARE(sipvalues::KeepAliveInterval(true, 3), 20);
    QCOMPARE(sipvalues::KeepAliveInterval(true, -1), -1);
    QCOMPARE(sipvalues::KeepAliveInterval(true, 300), 300);
    QCOMPARE(sipvalues::KeepAliveInterval(false, 30), 0);
    // The stored locales count from one and the engine's from zero; a stored 0 stays 0 and does
    // not turn negative.
    QCOMPARE(sipvalues::ToneLocale(1), 0);
    QCOMPARE(sipvalues::ToneLocale(2), 1);
    QCOMPARE(sipvalues::ToneLocale(3), 2);
    QCOMPARE(sipvalues::ToneLocale(0), 0);
    // One tone in the settings can stand for several engine tones, so the result is a list.
    QCOMPARE(sipvalues::EngineTones(7), QList<int>({ 0, 1 }));
    QCOMPARE(sipvalues::EngineTones(2), QList<int>({ 9 }));
    QCOMPARE(sipvalues::EngineTones(9), QList<int>({ 11 }));
    QCOMPARE(sipvalues::StunServer(true, QStringLiteral("stun.test"), 3478),
        QStringLiteral("stun.test:3478"));
    // Without a port or a host there is no address at all, not a partial one such as
    // "stun.test:0".
    QCOMPARE(sipvalues::StunServer(true, QStringLiteral("stun.test"), 0), QString());
    QCOMPARE(sipvalues::StunServer(true, QString(), 3478), QString());
    QCOMPARE(sipvalues::StunServer(false, QStringLiteral("stun.test"), 3478), QString());
    // 600 letters and ":1" would make 602 characters; the result is held to 500.
    QCOMPARE(sipvalues::StunServer(true, QString(600, QLatin1Char('s')), 1).size(), 500);
}

// The arguments after the template are product type, version and MAC address. A placeholder may
// occur more than once.
void TestSipSettings::userAgentTemplate()
{
    QCOMPARE(sipvalues::ExpandUserAgent(QStringLiteral("UA {ver} on {device} {mac} {ver}"),
                 QStringLiteral("windows"), QStringLiteral("5.15.1"), QStringLiteral("aabb")),
        QStringLiteral("UA 5.15.1 on Windows aabb 5.15.1"));
    QCOMPARE(sipvalues::ExpandUserAgent(
                 QStringLiteral("{device}"), QStringLiteral("macos"), QString(), QString()),
        QStringLiteral("MAC"));
    // An unlisted product type is used as it is, and placeholders are case-sensitive, so {VER}
    // stays in the text.
    QCOMPARE(sipvalues::ExpandUserAgent(QStringLiteral("{device} {VER}"), QStringLiteral("debian"),
                 QStringLiteral("1"), QString()),
        QStringLiteral("debian {VER}"));
}

void TestSipSettings::globalSettingsReachTheCore()
{
    SettingsFixture fixture;
    SipGlobalSettings *sip = fixture.global->sip();
    sip->setLocalPortType(settings::LocalPortType::Static);
    // A static port is handed over as a range of one, 5060 to 5060.
    sip->setStaticPort(5060);
    // Invalid on purpose: the core must receive the corrected 10000 to 65535, which shows that the
    // applier uses the rules tested above.
    sip->setRtpPortRange(500, 8000);
    sip->setUseOutboundProxy(true);
    sip->setOutboundProxyHost(QStringLiteral("proxy.test"));
    sip->setOutboundProxyPort(5070);
    QVERIFY(fixture.global->commit());

    SipSettingsApplier applier(
        fixture.global.get(), fixture.profile.get(), fixture.devices.get(), identity());
    applier.applyGlobalSettings();
    // A reference to the living fake, so the checks after the second round see its new values.
    const auto &core = *fixture.phone->core;
    QCOMPARE(core.sipBegin, 5060u);
    QCOMPARE(core.sipEnd, 5060u);
    QCOMPARE(core.rtpBegin, 10000u);
    QCOMPARE(core.rtpEnd, 65535u);
    QCOMPARE(fixture.phone->account->proxy, QStringLiteral("proxy.test:5070"));

    sip->setLocalPortType(settings::LocalPortType::Dynamic);
    // The -1 makes the whole pair fall back, so the valid end of 6000 is lost as well.
    sip->setDynamicPortRange(-1, 6000);
    // The proxy is still switched on and has a host, but port 0 yields no address, and the earlier
    // proxy has to be cleared from the account.
    sip->setOutboundProxyPort(0);
    QVERIFY(fixture.global->commit());
    applier.applyGlobalSettings();
    QCOMPARE(core.sipBegin, 5080u);
    QCOMPARE(core.sipEnd, 65535u);
    QCOMPARE(fixture.phone->account->proxy, QString());
}

void TestSipSettings::userAgentIsSetOnlyWhenItChanges()
{
    SettingsFixture fixture;
    fixture.global->sip()->setUserAgent(QStringLiteral("Z {ver} {device}/{mac}"));
    QVERIFY(fixture.global->commit());
    SipSettingsApplier applier(
        fixture.global.get(), fixture.profile.get(), fixture.devices.get(), identity());
    applier.applyUserAgent();
    // The template gives the same text again, so this call must not reach the core; the counter
    // stays at 1.
    applier.applyUserAgent();
    QCOMPARE(fixture.phone->core->userAgent, QStringLiteral("Z 5.15.1 Windows/0a1b2c3d4e5f"));
    QCOMPARE(fixture.phone->core->userAgentSets, 1);
}

// Several values are out of range on purpose, so the engine must receive the corrected ones:
// payload 200 arrives as 96, jitter size 30 as 200, expiry 60 as 180 and keep-alive 3 as 20.
void TestSipSettings::profileSettingsReachTheEngine()
{
    SettingsFixture fixture;
    SipPersonalSettings *sip = fixture.profile->sip();
    sip->setSTUN(true);
    sip->setSTUNServer(QStringLiteral("stun.test"));
    sip->setSTUNPort(3478);
    sip->setDTMF(settings::DTMFType::INFO);
    sip->setPayload(200);
    sip->setJitterBufferType(settings::JitterBufferType::Fixed);
    sip->setJitterBufferFixedSize(30);
    sip->setRegistrationExpires(60);
    sip->setUseUDPKeepAlive(true);
    sip->setUDPKeepAliveInterval(3);
    SoundSettings *sound = fixture.profile->sound();
    sound->setAGC(true);
    sound->setVAD(true);
    sound->setCNG(true);
    sound->setAntiEcho(true);
    sound->setOtherAppVolumeOnCall(40);
    sound->setToneLocale(settings::ToneLocale::US);
    sound->setToneIsOn(settings::Tone::dialing, false);
    sound->setToneIsOn(settings::Tone::busy, true);
    QVERIFY(fixture.profile->commit());

    SipSettingsApplier applier(
        fixture.global.get(), fixture.profile.get(), fixture.devices.get(), identity());
    // Has to be listening before the profile is applied, as the signal comes during that call.
    QSignalSpy ringtone(&applier, &SipSettingsApplier::ringtoneChanged);
    applier.applyProfileSettings();
    const auto &core = *fixture.phone->core;
    QCOMPARE(core.stun, QStringLiteral("stun.test:3478"));
    QCOMPARE(core.dialMode, 0);
    QCOMPARE(int(core.payload), 96);
    QCOMPARE(core.jitter, 200);
    QVERIFY(core.agc && core.vad && core.cng && core.aec);
    // The volume is passed on the same scale as it is stored, 40 and not 0.4.
    QCOMPARE(core.appVolume, 40.0F);
    QCOMPARE(fixture.phone->account->expires, 180);
    QCOMPARE(fixture.phone->account->keepAlive, 20);
    const auto &tones = *fixture.phone->tones;
    QCOMPARE(tones.locale, ks::phone::IToneGenerator::US);
    // The single dialing switch turns off two engine tones, 0 and 1.
    QCOMPARE(tones.enabled.value(0), false);
    QCOMPARE(tones.enabled.value(1), false);
    QCOMPARE(tones.enabled.value(9), true);
    // value() also gives false for a tone that was not set at all, so the size shows that nine
    // tones were really passed to the engine.
    QCOMPARE(tones.enabled.size(), 9);
    QCOMPARE(ringtone.count(), 1);
}

// Priorities follow the order in the setting: the last enabled codec gets 2 and the one before it
// 3. PCMU is not in the list but gets 1, so it remains as the last choice.
void TestSipSettings::codecPrioritiesKeepPcmuBelowEnabledCodecs()
{
    SettingsFixture fixture;
    fixture.phone->audio->codecNames = { QStringLiteral("PCMU/8000/1"),
        QStringLiteral("PCMA/8000/1"), QStringLiteral("opus/48000/2") };
    SoundSettings *sound = fixture.profile->sound();
    // The space after the comma belongs to the case: it must not become part of the codec's name.
    sound->setAudioCodecs(QStringLiteral("opus/48000/2, PCMA/8000/1"));
    QVERIFY(fixture.profile->commit());
    SipSettingsApplier applier(
        fixture.global.get(), fixture.profile.get(), fixture.devices.get(), identity());
    applier.applyAudioCodecPriorities();
    const auto &priorities = fixture.phone->audio->codecPriorities;
    QCOMPARE(priorities.value(QStringLiteral("opus/48000/2")), 3);
    QCOMPARE(priorities.value(QStringLiteral("PCMA/8000/1")), 2);
    QCOMPARE(priorities.value(QStringLiteral("PCMU/8000/1")), 1);

    sound->setAudioCodecs(QStringLiteral("PCMA/8000/1"));
    QVERIFY(fixture.profile->commit());
    applier.applyAudioCodecPriorities();
    // Opus had 3 a moment ago, so a codec dropped from the list is actively set to 0 and does not
    // keep its old priority.
    QCOMPARE(priorities.value(QStringLiteral("opus/48000/2")), 0);
    QCOMPARE(priorities.value(QStringLiteral("PCMA/8000/1")), 2);
}

void TestSipSettings::connectedProfileFollowsCommits()
{
    SettingsFixture fixture;
    SipSettingsApplier applier(
        fixture.global.get(), fixture.profile.get(), fixture.devices.get(), identity());
    // From here on no apply method is called; the commits alone have to reach the engine.
    applier.connectProfileSettings(true);
    applier.connectProfileSettings(true); // twice: still one application per change
    const int sets = fixture.phone->core->userAgentSets;
    fixture.profile->sip()->setRegistrationExpires(600);
    // Inverts the current value, so there is a change whatever the default is.
    fixture.profile->sound()->setVAD(!fixture.profile->sound()->VAD());
    QVERIFY(fixture.profile->commit());
    QCOMPARE(fixture.phone->account->expires, 600);
    QCOMPARE(fixture.phone->core->vad, fixture.profile->sound()->VAD());
    // A change in the profile must not touch the user agent, which comes from the global settings.
    QCOMPARE(fixture.phone->core->userAgentSets, sets);

    // A single call undoes both connects above.
    applier.connectProfileSettings(false);
    // Remembers what the core holds, so that the opposite value below would be noticed if it got
    // through.
    const bool applied = fixture.phone->core->vad;
    fixture.profile->sip()->setRegistrationExpires(900);
    fixture.profile->sound()->setVAD(!applied);
    QVERIFY(fixture.profile->commit());
    QCOMPARE(fixture.phone->account->expires, 600);
    QCOMPARE(fixture.phone->core->vad, applied);
}

void TestSipSettings::failedEngineSetterIsLoggedAndTheRestApplied()
{
    SettingsFixture fixture;
    // Makes the fake core's setters report failure.
    fixture.phone->core->accept = false;
    fixture.profile->sound()->setVAD(true);
    QVERIFY(fixture.profile->commit());
    SipSettingsApplier applier(
        fixture.global.get(), fixture.profile.get(), fixture.devices.get(), identity());
    {
        // Captures while this block lasts, so just the messages of applyVAD() are searched.
        kstest::CapturingLogger log;
        applier.applyVAD();
        // The expected text holds the qualified method name, so renaming the class or the method
        // changes the message.
        const auto failed = log.find(QStringLiteral(
            "ks::settings::SipSettingsApplier::applyVAD failed to set VAD to: true"));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().level, int(common::logger::Warning));
    }
    QVERIFY(fixture.phone->core->vad);

    // Without a phone nothing is applied, and nothing breaks.
    fixture.phone.reset();
    applier.applyProfileSettings();
}

void TestSipSettings::messageLinksComeWithTheCallLinks()
{
    SettingsFixture fixture;
    // Only tel is configured; sms and fax must be registered along with it.
    fixture.global->setCallToProtocols({ QStringLiteral("tel") });
    QVERIFY(fixture.global->commit());
    SipSettingsApplier applier(
        fixture.global.get(), fixture.profile.get(), fixture.devices.get(), identity());
    applier.applyGlobalSettings();
    // The desktop hands sms: and fax: links to the client as it hands it tel: links.
    for (const QString &scheme :
        { QStringLiteral("tel"), QStringLiteral("sms"), QStringLiteral("fax") }) {
        const QString handler = desktop::UrlHandlers::DefaultHandler(scheme);
        QVERIFY2(!handler.isEmpty(), qPrintable(scheme));
        QFile entry(desktop::UrlHandlers::DesktopFilePath(handler));
        QVERIFY2(entry.open(QIODevice::ReadOnly), qPrintable(entry.fileName()));
        const QString text = QString::fromUtf8(entry.readAll());
        QVERIFY(text.contains(QStringLiteral("x-scheme-handler/") + scheme));
        // The registered command has to pass the link on with this option.
        QVERIFY(text.contains(QStringLiteral("--callto")));
    }
    // callto is not in the configured list and must not be claimed, so the extra schemes are
    // limited to the message links.
    QVERIFY(desktop::UrlHandlers::DefaultHandler(QStringLiteral("callto")).isEmpty());

    // Click-to-call off takes the message links away too.
    fixture.global->setCallToEnabled(false);
    // No apply call follows: the applier must notice this commit itself, though
    // connectProfileSettings() was not called.
    QVERIFY(fixture.global->commit());
    for (const QString &scheme :
        { QStringLiteral("tel"), QStringLiteral("sms"), QStringLiteral("fax") })
        QVERIFY2(desktop::UrlHandlers::DefaultHandler(scheme).isEmpty(), qPrintable(scheme));
}

QTEST_GUILESS_MAIN(TestSipSettings)
#include "tst_sipsettings.moc"
