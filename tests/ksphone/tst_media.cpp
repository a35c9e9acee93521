// The media face of the phone: core settings, device wrappers and the call-progress tones.

#include <QtTest/QtTest>

#include "common/contact/icontactcontext.h"
#include "phone/core/iaudioinputdevice.h"
#include "phone/core/iaudiooutputdevice.h"
#include "phone/core/icore.h"
#include "phone/core/idevicemanager.h"
#include "phone/tonegen/itonegenerator.h"
#include "phonefixture.h"
#include "support/capturinglogger.h"

using namespace phonetest;
using ks::phone::ICore;
using ks::phone::IDevice;
using ks::phone::IToneGen;
using ks::phone::IToneGenerator;

// Checks the phone's media side at three depths: the tone table needs no running phone, the core
// and device wrappers need a started one, and the tones and ringtones heard need a ready one with
// calls. For that reason init() only builds the fixture, and each test calls Start() or Ready()
// itself. Core() and Tones() reach into the phone of the current fixture, while Sim and Network
// tell what the stack received and what was played. The metatypes let tones and locales serve as
// table columns.
Q_DECLARE_METATYPE(ks::phone::ICall::Tones)
Q_DECLARE_METATYPE(ks::phone::IToneGenerator::Locale)

namespace {

/// A contact whose ringtone is whatever the address book says.
class RingtoneContact final : public common::contact::IContactContext
{
public:
    // The path is kept as given and returned unchanged by Ringtone(), so deciding whether it may
    // be played is left entirely to the phone.
    explicit RingtoneContact(QString ringtone)
        : m_ringtone(std::move(ringtone))
    {
    }
    // Hands the caller's image back untouched, so this contact has no picture of its own.
    QImage &Avatar(QImage &image) const override { return image; }
    bool HasContact() const override { return true; }
    QString DisplayName() const override { return QStringLiteral("Ann"); }
    QString DialString() const override { return QStringLiteral("2002"); }
    QString DisplayString() const override { return QStringLiteral("Ann"); }
    int NumberType() const override { return 0; }
    QString Name() const override { return QStringLiteral("Ann"); }
    QString Ringtone() const override { return m_ringtone; }
    QString Address() const override { return {}; }
    QString Number() const override { return QStringLiteral("2002"); }
    QString Domain() const override { return {}; }
    QString Extension() const override { return {}; }

private:
    QString m_ringtone;
};

} // namespace

class tst_Media : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { DeliveryRows(); }
    // Points QStandardPaths at test locations, so the ringtone files written below stay out of the
    // user's real data folder. It has to happen before anything asks for a path.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { m_fixture.reset(new PhoneFixture); }
    void cleanup()
    {
        m_fixture.reset();
        // The stack may let go of its objects later than the fixture does, so the count is
        // awaited, not read once.
        QTRY_VERIFY2(Network::LiveStackObjects() == 0, qPrintable(Network::LiveReport()));
    }

    void coreSettings();
    void deviceManagerBeforeStart();
    void devicesByKind();
    void localizedTones_data();
    void localizedTones();
    void toneSettings();
    void ringBackFollowsTheLocale();
    void heldCallPlaysTheHoldTone();
    void ringtoneComesOnlyFromTheRingtoneFolder_data();
    void ringtoneComesOnlyFromTheRingtoneFolder();

private:
    // The smart pointer returned by the phone is gone after this line, so the raw pointer is
    // usable only while the phone itself keeps the object. Do not hold it across a reset of
    // m_fixture; the same goes for Tones().
    ICore *Core() const { return m_fixture->phone->GetCore().data(); }
    IToneGenerator *Tones() const { return m_fixture->phone->GetToneGenerator().data(); }

    QScopedPointer<PhoneFixture> m_fixture;
};

void tst_Media::coreSettings()
{
    PHONE_REQUIRE_SCRIPTED_WORLD("reads the stack's record of the core");
    QVERIFY(m_fixture->Start());
    // The mode before anything is set is 2; the checks below then show that 0 turns telephone
    // events on in the stack and 1 turns them off.
    QCOMPARE(Core()->GetDialMode(), 2);
    QVERIFY(Core()->SetDialMode(0));
    QVERIFY(Sim::Core(Sim::LastCore()).telephoneEvents);
    QVERIFY(Core()->SetDialMode(1));
    QVERIFY(!Sim::Core(Sim::LastCore()).telephoneEvents);
    QCOMPARE(Core()->GetDialMode(), 1);

    QVERIFY(Core()->SetApplicationsVolume(25));
    // The stack takes the amount to lower by, not the volume: 25 percent becomes 1 - 0.25 = 0.75.
    // Reading converts back, and rounding absorbs the floating-point error.
    QCOMPARE(Sim::Media().decreaseLevel, 0.75f);
    QCOMPARE(qRound(Core()->GetApplicationsVolume()), 25);
    QVERIFY(Core()->SetUserAgent(QStringLiteral("Solvek/1.0")));
    QCOMPARE(Core()->GetUserAgent(), QStringLiteral("Solvek/1.0"));
}

void tst_Media::deviceManagerBeforeStart()
{
    kstest::CapturingLogger log;
    // The phone is not started here, so both managers are null, and each of the two requests
    // leaves one log line.
    QVERIFY(!Core()->GetAudioDeviceManager());
    QVERIFY(!Core()->GetVideoDeviceManager());
    QCOMPARE(log.find(QStringLiteral("media adapter is empty")).size(), 2);
}

void tst_Media::devicesByKind()
{
    QVERIFY(m_fixture->Start());
    const auto manager = Core()->GetAudioDeviceManager();
    QVERIFY(manager);
    const auto inputs = manager->GetDevices(IDevice::Input);
    QCOMPARE(inputs.size(), 1);
    // GetDevices() returns the general device type; the wrapper behind it must also implement the
    // interface of its direction.
    QVERIFY(inputs.at(0).dynamicCast<ks::phone::IAudioInputDevice>());
    const auto outputs = manager->GetDevices(IDevice::Output);
    QCOMPARE(outputs.size(), 2);
    for (const auto &device : outputs)
        QVERIFY(device.dynamicCast<ks::phone::IAudioOutputDevice>());
    // Wrappers are made anew on every request.
    QVERIFY(
        manager->GetDefaultDevice(IDevice::Output) != manager->GetDefaultDevice(IDevice::Output));
    QCOMPARE(manager->CloneDevices(outputs).size(), 2);
    QCOMPARE(manager->GetCodecs(1).size(), 3);

    // The speaker of calls: an output, not an input.
    QCOMPARE(m_fixture->phone->SetAudioOutputDevice(outputs.at(1)), 0);
    // Compared by name, because two wrappers of the same device are different objects.
    QCOMPARE(m_fixture->phone->GetAudioOutputDevice()->GetName(), outputs.at(1)->GetName());
    // A device of the wrong direction and an empty pointer are both refused with -1; success is 0.
    QCOMPARE(m_fixture->phone->SetAudioOutputDevice(inputs.at(0)), -1);
    QCOMPARE(m_fixture->phone->SetAudioOutputDevice({}), -1);
    QCOMPARE(m_fixture->phone->SetSecondaryAudioOutputDevice(outputs.at(1)), 0);
}

// Maps a call's tone and a locale to the generator's tone number. The ring-back differs by locale:
// 2 for RU, 3 for UK, 4 for US. A 0 means that the generator plays nothing.
void tst_Media::localizedTones_data()
{
    QTest::addColumn<ICall::Tones>("tone");
    QTest::addColumn<IToneGenerator::Locale>("locale");
    QTest::addColumn<int>("generatorTone");
    QTest::newRow("dialing") << ICall::Tones::DIALING << IToneGenerator::US << 8;
    QTest::newRow("ring-back RU") << ICall::Tones::ALERTING << IToneGenerator::RU << 2;
    QTest::newRow("ring-back UK") << ICall::Tones::ALERTING << IToneGenerator::UK << 3;
    QTest::newRow("ring-back US") << ICall::Tones::ALERTING << IToneGenerator::US << 4;
    // A value outside the known locales falls back to the RU ring-back, 2.
    QTest::newRow("unknown locale") << ICall::Tones::ALERTING << IToneGenerator::Locale(7) << 2;
    // Ringing gives 0 because the ringtone is played instead of a generated tone.
    QTest::newRow("ringing is the ringtone") << ICall::Tones::RINGING << IToneGenerator::RU << 0;
    QTest::newRow("hold") << ICall::Tones::HOLD << IToneGenerator::UK << 10;
    QTest::newRow("incoming") << ICall::Tones::INCOMING << IToneGenerator::RU << 9;
    QTest::newRow("dropped") << ICall::Tones::DROPPED << IToneGenerator::US << 20;
    QTest::newRow("cancelled") << ICall::Tones::CANCELED << IToneGenerator::RU << 0;
    QTest::newRow("failed UK") << ICall::Tones::FAILED << IToneGenerator::UK << 22;
    QTest::newRow("ended US") << ICall::Tones::ENDED << IToneGenerator::US << 16;
    QTest::newRow("overload RU") << ICall::Tones::OVERLOAD << IToneGenerator::RU << 17;
    QTest::newRow("none") << ICall::Tones::NONE << IToneGenerator::RU << 0;
}

void tst_Media::localizedTones()
{
    QFETCH(ICall::Tones, tone);
    QFETCH(IToneGenerator::Locale, locale);
    QFETCH(int, generatorTone);
    QCOMPARE(int(IToneGenerator::GetLocalizedTone(tone, locale)), generatorTone);
}

void tst_Media::toneSettings()
{
    QCOMPARE(Tones()->GetLocale(), IToneGenerator::RU);
    QVERIFY(Tones()->IsToneEnabled(int(ICall::Tones::ALERTING)));
    QVERIFY(!Tones()->IsToneEnabled(int(ICall::Tones::RINGING)));
    QVERIFY(Tones()->EnableTone(int(ICall::Tones::CANCELED), true));
    // EnableTone() succeeds, yet the tone still counts as disabled. CANCELED, like RINGING above,
    // maps to generator tone 0 in the RU locale, so there is nothing to enable.
    QVERIFY(!Tones()->IsToneEnabled(int(ICall::Tones::CANCELED)));
    // Tone numbers are range-checked: 11 and -1 are refused with false.
    QVERIFY(!Tones()->SetToneLocale(11, IToneGenerator::UK));
    QVERIFY(!Tones()->EnableTone(-1, true));
    QVERIFY(Tones()->SetLocale(IToneGenerator::UK));
    // SetLocale() reaches the individual tones as well, so FAILED now reports UK without a
    // SetToneLocale() of its own.
    QCOMPARE(Tones()->GetToneLocale(int(ICall::Tones::FAILED)), IToneGenerator::UK);
    QVERIFY(Tones()->EnableTone(int(ICall::Tones::HOLD), false));
    QVERIFY(!Tones()->IsToneEnabled(int(ICall::Tones::HOLD)));
}

void tst_Media::ringBackFollowsTheLocale()
{
    PHONE_REQUIRE_SCRIPTED_WORLD("the far end sends early media on cue");
    QVERIFY(m_fixture->Ready());
    // Set before dialing, so that the first ring-back already uses it. The numbers below come from
    // the table in localizedTones_data: 8 is the dial tone, 4 the US ring-back.
    QVERIFY(Tones()->SetLocale(IToneGenerator::US));
    const ICallPtr call = m_fixture->Dial(QStringLiteral("2002"));
    QVERIFY(call);
    // Dial tone from the start, then the US ring-back while the far end rings.
    QTRY_VERIFY(Network::TonesPlayed().contains(8));
    QVERIFY(Network::Rings(Network::LastCall()));
    QTRY_VERIFY(Network::TonesPlayed().contains(4));
    // 2 is the ring-back of RU, the locale in force by default; hearing it would mean that the new
    // setting was ignored.
    QVERIFY(!Network::TonesPlayed().contains(2));
    // Early media from the far end replaces the ring-back.
    const ICallPtr second = m_fixture->Dial(QStringLiteral("2003"));
    QVERIFY(second);
    QVERIFY(Network::Rings(Network::LastCall(), true));
    QVERIFY(PhoneFixture::ReachesState(second, ICall::ALERTING));
    // The state is ALERTING as with ordinary ringing, but no tone of the phone's own may cover the
    // far end's audio.
    QCOMPARE(second->GetTone(), int(ICall::Tones::NONE));
}

void tst_Media::heldCallPlaysTheHoldTone()
{
    QVERIFY(m_fixture->Ready());
    const ICallPtr call = m_fixture->Dial(QStringLiteral("2002"));
    QVERIFY(call);
    const auto remote = Network::LastCall();
    Network::Rings(remote);
    Network::Answers(remote);
    QVERIFY(PhoneFixture::ReachesState(call, ICall::CONNECTED));
    call->Hold();
    QVERIFY(PhoneFixture::ReachesState(call, ICall::HOLD));
    // 10 is the generator's hold tone in the localizedTones table.
    QTRY_VERIFY(Network::TonesPlayed().contains(10));
}

void tst_Media::ringtoneComesOnlyFromTheRingtoneFolder_data()
{
    QTest::addColumn<QString>("ringtone");
    QTest::addColumn<bool>("played");
    QTest::newRow("in the folder") << "ringtones/mine.wav" << true;
    QTest::newRow("outside") << "elsewhere/other.wav" << false;
    // As text this path begins with the ringtone folder, but it resolves to elsewhere/other.wav.
    // It passes a plain prefix comparison, so the phone has to resolve the path before judging it.
    QTest::newRow("climbing out") << "ringtones/../elsewhere/other.wav" << false;
    QTest::newRow("system file") << "/etc/passwd" << false;
}

void tst_Media::ringtoneComesOnlyFromTheRingtoneFolder()
{
    QFETCH(QString, ringtone);
    QFETCH(bool, played);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QVERIFY(QDir().mkpath(data + QStringLiteral("/ringtones")));
    QVERIFY(QDir().mkpath(data + QStringLiteral("/elsewhere")));
    // Both files really exist, so a path that is not played was turned down for its place and not
    // for a missing file.
    for (const QString &name :
        { QStringLiteral("/ringtones/mine.wav"), QStringLiteral("/elsewhere/other.wav") }) {
        QFile file(data + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("RIFF");
    }
    // Relative rows are placed under the data folder; the absolute one is used as it stands.
    const QString path =
        ringtone.startsWith(QLatin1Char('/')) ? ringtone : data + QLatin1Char('/') + ringtone;

    // The ringtone of the current call's contact plays when that call is held while
    // another rings.
    QVERIFY(m_fixture->Ready());
    Network::RemoteCall first = 0;
    const ICallPtr call = m_fixture->IncomingFrom(QStringLiteral("2002"), &first);
    QVERIFY(call);
    call->Answer(false);
    QVERIFY(PhoneFixture::ReachesState(call, ICall::CONNECTED));
    // The contact is swapped while the call is connected, before the second call rings and the
    // hold starts the ringtone.
    call->ReplaceContact(QSharedPointer<RingtoneContact>::create(path));
    QVERIFY(m_fixture->IncomingFrom(QStringLiteral("2003")));
    call->Hold();
    QVERIFY(PhoneFixture::ReachesState(call, ICall::HOLD));
    // A ringtone has to sound in every row, also when the contact's own file is refused; only
    // which file was started differs.
    QTRY_VERIFY(Network::RingtonePlaying());
    const QStringList started = Network::RingtonesStarted();
    // canonicalFilePath() resolves ".." and links, so the climbing row is compared as the file it
    // really names. It is empty for a file that does not exist, hence the separate literal check
    // of the last row.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    QCOMPARE(started.contains(canonical), played);
    QVERIFY(!started.contains(QStringLiteral("/etc/passwd")));
}

QTEST_MAIN(tst_Media)
#include "tst_media.moc"
