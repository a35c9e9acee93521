/*
 * Checks ProfileSettings and its Chat, Sip, Dialogs, AddressBook, Sound and Video sections against
 * real INI files. Most tests take a fresh path from newFile(), let loaded() set the path and read
 * the values, then call setters and look at three places: the getters, the pending values and the
 * file. A plain setter only makes a change pending; commit() or commitSection() moves it to the
 * file, and getters and change signals follow at that point. A few writers, such as
 * setFoldersEnabled(), commit their own key at once. The key table drives the general round trip,
 * while the remaining tests cover values that are converted between their stored text and their
 * type.
 */
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include "settings/paths/applicationpath.h"
#include "settings/profilesettings/profilesettings.h"
#include "settingstesting.h"
#include "support/capturinglogger.h"
#include "support/temphome.h"

using namespace settingstesting;
using settings::AddressBookContactType;

namespace {

const QString kOpus = QStringLiteral("opus/48000/2");
const QString kPcma = QStringLiteral("PCMA/8000/1");
const QString kG729 = QStringLiteral("G729/8000/1");
// The order is the ranking: priorities count down to 1 at the end of the list, so here opus has 3,
// PCMA 2 and G729 1.
const QString kDefaultCodecs = QStringLiteral("opus/48000/2, PCMA/8000/1, G729/8000/1");
// These are the tones that are on by default. The order matters, as the tone tests compare the
// whole text.
const QString kDefaultTones =
    QStringLiteral("ringback, busy, overload, failed, hold, incoming, dialing, dropped");

// Every stored key of a profile, with its default, another value, whether the load's
// default goes through its setter, and whether its writer writes the file at once.
QList<KeyRow> profileKeys(const QString &defaultFolder)
{
    using namespace settings;
    // Listed in the order in which the getter returns a stored "all"; another order would make the
    // comparison of lists fail.
    const QList<AddressBookContactType> allTypes { AddressBookContactType::ConfRoom,
        AddressBookContactType::Employee, AddressBookContactType::Favorite,
        AddressBookContactType::Personal };
    const QList<AddressBookContactType> someTypes { AddressBookContactType::Employee,
        AddressBookContactType::Personal };
    // A row holds the group (empty for the top level), key, setter, default, other value and the
    // two flags. VideoCallButtonClicked ends in false, true: its default bypasses the setter and
    // its writer saves at once. AutoprovisionForCodecs has both flags false, and its setter spells
    // the name with a capital P. A new stored setting needs a row here, or
    // everyStoredKeyIsListed() fails.
    return {
        { "", "ActivateCall", "setActivateCall", false, true, true, false },
        { "", "AskFolderEveryTime", "setAskFolderEveryTime", false, true, true, false },
        { "", "AutoAnswer", "setAutoAnswer", false, true, true, false },
        { "", "AutoAnswerForCRM", "setAutoAnswerForCRM", false, true, true, false },
        { "", "AutomaticallyDownloadImages", "setAutomaticallyDownloadImages", true, false, true,
            false },
        { "", "DownloadFolder", "setDownloadFolder", defaultFolder,
            QDir::toNativeSeparators(QStringLiteral("/srv/downloads")), true, false },
        { "", "IncomingCallsDuringActiveCallType", "setIncomingCallsDuringActiveCallType",
            QVariant::fromValue(IncomingCallsDuringActiveCallType::Show),
            QVariant::fromValue(IncomingCallsDuringActiveCallType::Hide), true, false },
        { "", "Email", "setEmail", QString(), QStringLiteral("user@example.org"), true, false },
        { "", "EmailNotificationType", "setEmailNotificationType",
            QVariant::fromValue(EmailNotification::TurnOff),
            QVariant::fromValue(EmailNotification::EveryWeek), true, false },
        { "", "FloatingWidgetPosition", "setFloatingWidgetPosition", QPoint(-1, -1),
            QPoint(100, 200), true, false },
        { "", "OnboardShow", "setOnboardShow", true, false, true, false },
        { "", "OuterNumber", "setOuterNumber", QString(), QStringLiteral("+74950000000"), true,
            false },
        { "", "ParseNumber", "setParseNumber", false, true, true, false },
        { "", "ParticipateInRateSoundQuality", "setParticipateInRateSoundQuality", true, false,
            true, false },
        { "", "ParticipateInRateSoundQualityNumOfCalls",
            "setParticipateInRateSoundQualityNumOfCalls", 0, 5, true, false },
        { "", "PromoSmsVisibility", "setPromoSmsVisibility", 0, 2, true, false },
        { "", "RecentEmoji", "setRecentEmoji", QStringList(), QStringList { "1F44D", "2764" }, true,
            false },
        { "", "SaveFloatingWidgetPosition", "setSaveFloatingWidgetPosition", true, false, true,
            false },
        { "", "ShowAutoAttendantPromo", "setShowAutoAttendantPromo", true, false, true, false },
        { "", "UseCTI", "setUseCTI", false, true, true, false },
        { "", "UseGlobalHotkeys", "setUseGlobalHotkeys", true, false, true, false },
        { "", "UseOuterNumber", "setUseOuterNumber", false, true, true, false },
        { "", "UseSystemNotifications", "setUseSystemNotifications", false, true, true, false },
        { "", "VideoCallButtonClicked", "setVideoCallButtonClicked", false, true, false, true },
        { "", "VideoCallPromoAvailable", "setVideoCallPromoAvailable", true, false, false, true },
        { "", "FoldersEnabled", "setFoldersEnabled", true, false, false, true },
        { "", "VcsOnboardingButtonClicked", "setVcsOnboardingButtonClicked", false, true, false,
            true },

        { "Chat", "SendKey", "setSendKey", QStringLiteral("Enter"), QStringLiteral("Ctrl+Enter"),
            true, false },
        { "Chat", "ChannelNotice", "setChannelNotice", true, false, true, false },
        { "Chat", "GroupNotice", "setGroupNotice", true, false, true, false },
        { "Chat", "PrivateNotice", "setPrivateNotice", true, false, true, false },
        { "Chat", "WebPagePreview", "setWebPagePreview", true, false, true, false },

        { "Sip", "DTMF", "setDTMF", QVariant::fromValue(DTMFType::RFC2833),
            QVariant::fromValue(DTMFType::INFO), true, false },
        { "Sip", "JitterBufferFixedSize", "setJitterBufferFixedSize", 200, 300, true, false },
        { "Sip", "JitterBufferType", "setJitterBufferType",
            QVariant::fromValue(JitterBufferType::Adaptive),
            QVariant::fromValue(JitterBufferType::Fixed), true, false },
        { "Sip", "Payload", "setPayload", 96, 101, true, false },
        { "Sip", "RegistrationExpires", "setRegistrationExpires", 180, 600, true, false },
        { "Sip", "STUN", "setSTUN", false, true, true, false },
        { "Sip", "STUNPort", "setSTUNPort", -1, 3478, true, false },
        { "Sip", "STUNServer", "setSTUNServer", QString(), QStringLiteral("stun.example"), true,
            false },
        { "Sip", "UDPKeepAliveInterval", "setUDPKeepAliveInterval", 20, 30, true, false },
        { "Sip", "UseUDPKeepAlive", "setUseUDPKeepAlive", true, false, true, false },

        { "Dialogs", "AppClose", "setAppClose", true, false, true, false },
        { "Dialogs", "EscDropCall", "setEscDropCall", true, false, true, false },
        { "Dialogs", "LeaveConversation", "setLeaveConversation", true, false, true, false },
        { "Dialogs", "TransferCall", "setTransferCall", true, false, true, false },
        { "Dialogs", "UserChange", "setUserChange", true, false, true, false },
        { "Dialogs", "OccupiedNotice", "setOccupiedNotice", true, false, true, false },

        { "AddressBook", "ShowAddressBookContactTypes", "setShowAddressBookContactTypes",
            QVariant::fromValue(allTypes), QVariant::fromValue(someTypes), true, false },
        { "AddressBook", "ShowAddressBookExternalContactTypes",
            "setShowAddressBookExternalContactTypes", QStringList { "all" },
            QStringList { "google", "outlook" }, true, false },

        { "Sound", "AGC", "setAGC", true, false, true, false },
        { "Sound", "AntiEcho", "setAntiEcho", true, false, true, false },
        { "Sound", "AudioCodecs", "setAudioCodecs", kDefaultCodecs,
            QStringLiteral("PCMA/8000/1, opus/48000/2"), true, false },
        { "Sound", "AudioCodecsOrder", "setAudioCodecsOrder", kDefaultCodecs,
            QStringLiteral("G729/8000/1, PCMA/8000/1, opus/48000/2"), true, false },
        { "Sound", "AutoConnectDevice", "setAutoConnectDevice", false, true, true, false },
        { "Sound", "AutoprovisionForCodecs", "setAutoProvisionForCodecs", false, true, false,
            false },
        { "Sound", "CNG", "setCNG", true, false, true, false },
        { "Sound", "Mic", "setMic", QString(), QStringLiteral("USB Microphone"), true, false },
        { "Sound", "MicLevel", "setMicLevel", 180, 100, true, false },
        { "Sound", "NotifyIncomingMessage", "setNotifyIncomingMessage", true, false, true, false },
        { "Sound", "OtherAppVolumeOnCall", "setOtherAppVolumeOnCall", 10, 30, true, false },
        { "Sound", "Ringtone", "setRingtone", QString(), QStringLiteral("/home/user/ring.wav"),
            true, false },
        { "Sound", "RingtoneSpeaker", "setRingtoneSpeaker", QString(), QStringLiteral("Speakers"),
            true, false },
        { "Sound", "RingtoneVolume", "setRingtoneVolume", 50, 70, true, false },
        { "Sound", "Speaker", "setSpeaker", QString(), QStringLiteral("Headset"), true, false },
        { "Sound", "ToneLocale", "setToneLocale", QVariant::fromValue(ToneLocale::RU),
            QVariant::fromValue(ToneLocale::US), true, false },
        { "Sound", "Tones", "setTones", kDefaultTones, QStringLiteral("busy, hold"), true, false },
        { "Sound", "VAD", "setVAD", false, true, true, false },
        { "Sound", "Volume", "setVolume", 50, 80, true, false },

        { "Video", "Camera", "setCamera", QString(), QStringLiteral("Webcam"), true, false },
        { "Video", "UseExternalBrowser", "setUseExternalBrowser", true, false, true, false },
    };
}

} // namespace

// Each test works on its own ProfileSettings and its own file, so the tests and data rows do not
// depend on the order they run in.
class TestProfileSettings : public QObject
{
    Q_OBJECT

private:
    kstest::TempHome m_home;
    // Holds every file the tests write and deletes them together with the test object.
    QTemporaryDir m_dir;
    // Never reset, so that no two tests or data rows get the same file name.
    int m_fileCount = 0;

    // Only makes up a path, profile1.ini for the first call, and creates nothing. A test that
    // needs given content writes it before calling loaded().
    QString newFile() { return m_dir.filePath(QStringLiteral("profile%1.ini").arg(++m_fileCount)); }

    // The path has to be set before loadValues(), which reads from it. With a path that has no
    // file yet, loading also creates the file and stores the defaults, which later checks of
    // storedValue() rely on. The caller owns the result, and section pointers such as sound() are
    // to be used only while it lives.
    std::unique_ptr<ProfileSettings> loaded(const QString &file)
    {
        auto settings = std::make_unique<ProfileSettings>();
        settings->setFilePath(file);
        settings->loadValues();
        return settings;
    }

private slots:
    // When a check fails here, Qt Test runs none of the other test functions, so they need not
    // test the directories again.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        QVERIFY(m_dir.isValid());
    }

    void everyStoredKeyIsListed()
    {
        ProfileSettings settings;
        // Only the names of the keys are compared, so the default folder can be left empty. The
        // comparison works both ways: a key without a row fails, and so does a row without a key.
        QCOMPARE(storedKeys(settings), listedKeys(profileKeys(QString())));
        const auto groups = settings.subsections();
        // The six named groups; the top level is not counted. A new section has to raise this
        // number.
        QCOMPARE(groups.size(), 6);
    }

    void keys_data()
    {
        ProfileSettings settings;
        // The default download folder depends on the machine and the user, so it is asked from the
        // object and not written into the table.
        addKeyRows(profileKeys(settings.defaultDownloadFolder()));
    }

    void keys()
    {
        // Gets a file of its own for each row, and the loader as a callback, so that the helper
        // can open the file through the same steps as the other tests.
        checkKeyRoundTrip(newFile(), [this](const QString &file) { return loaded(file); });
    }

    void profileFileLiesInAFolderNamedByTheIdsMd5()
    {
        // The data folder lies beside the given program folder, not inside it: <dir>/program leads
        // to <dir>/data/cache/<md5>/settings.ini.
        const ApplicationPath paths(m_dir.filePath(QStringLiteral("program")));
        const QString id = QStringLiteral("profile-42@example.org");
        const QString md5 = QString::fromLatin1(
            QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Md5).toHex());
        const QString file = paths.profileSettingsFile(id);
        // cleanPath() folds the double slash that arises where "data/cache/" meets the added
        // separator. Both sides use forward slashes, so the check also holds on Windows.
        QCOMPARE(QDir::fromNativeSeparators(file),
            QDir::cleanPath(m_dir.filePath(QStringLiteral("data/cache/")) + QLatin1Char('/') + md5 +
                QStringLiteral("/settings.ini")));
        // Working out the path must not create the profile's folder; that is left to the load
        // below.
        QVERIFY(!QFileInfo::exists(QFileInfo(file).path()));

        const auto settings = loaded(file);
        // The load has created the missing folder as well as the file.
        QVERIFY(QFileInfo::exists(file));
        settings->setUseCTI(true);
        QVERIFY(settings->commit());
        QCOMPARE(storedValue(file, "UseCTI").toBool(), true);
    }

    void withoutAFileEveryGetterGivesItsDefault()
    {
        // Neither setFilePath() nor loadValues() is called, so these values can only come from the
        // getters' own defaults.
        ProfileSettings settings;
        QCOMPARE(settings.filePath(), QString());
        QCOMPARE(settings.downloadFolder(), settings.defaultDownloadFolder());
        QCOMPARE(settings.floatingWidgetPosition(), QPoint(-1, -1));
        QCOMPARE(settings.recentEmoji(), QStringList());
        QCOMPARE(settings.emailNotificationType(), settings::EmailNotification::TurnOff);
        QCOMPARE(settings.incomingCallsDuringActiveCallType(),
            settings::IncomingCallsDuringActiveCallType::Show);
        QCOMPARE(settings.sound()->audioCodecsOrder(), kDefaultCodecs);
    }

    void defaultDownloadFolder()
    {
        ProfileSettings settings;
        QCOMPARE(settings.defaultDownloadFolder(),
            QDir::toNativeSeparators(
                QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) +
                QStringLiteral("/Kavro Solvek")));

        const QString file = newFile();
        const auto profile = loaded(file);
        // The default folder is stored as empty text, so a profile left at its default does not
        // pin a path in the file.
        QCOMPARE(storedValue(file, "DownloadFolder").toString(), QString());
        QSignalSpy changed(profile.get(), &ProfileSettings::downloadFolderChanged);

        // Differs from the default in letter case only. It has to be stored in full, which shows
        // that the comparison with the default is case-sensitive.
        const QString otherCase = profile->defaultDownloadFolder().toUpper();
        profile->setDownloadFolder(otherCase);
        QVERIFY(profile->commit());
        QCOMPARE(storedValue(file, "DownloadFolder").toString(), otherCase);
        QCOMPARE(profile->downloadFolder(), otherCase);

        // Choosing the default again turns the stored text back to empty, while the getter still
        // gives the full path.
        profile->setDownloadFolder(profile->defaultDownloadFolder());
        QVERIFY(profile->commit());
        QCOMPARE(storedValue(file, "DownloadFolder").toString(), QString());
        QCOMPARE(profile->downloadFolder(), profile->defaultDownloadFolder());
        // The signal names the folder, not the empty text that stands for it.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(0).toString(), profile->defaultDownloadFolder());
    }

    // The written column names the one key that the commit should move to the file; empty means
    // that no section matches.
    void commitSection_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("written");
        QTest::newRow("Chat") << int(ProfileSettings::Chat) << "Chat/GroupNotice";
        QTest::newRow("Sip") << int(ProfileSettings::Sip) << "Sip/Payload";
        QTest::newRow("Dialogs") << int(ProfileSettings::Dialogs) << "Dialogs/AppClose";
        QTest::newRow("AddressBook") << int(ProfileSettings::AddressBook)
                                     << "AddressBook/ShowAddressBookExternalContactTypes";
        QTest::newRow("Sound") << int(ProfileSettings::Sound) << "Sound/Volume";
        QTest::newRow("Video") << int(ProfileSettings::Video) << "Video/Camera";
        // A number that selects no section, cast to the enumeration by the test.
        QTest::newRow("unknown") << 6 << "";
    }

    void commitSection()
    {
        QFETCH(int, type);
        QFETCH(QString, written);
        const QString file = newFile();
        const auto settings = loaded(file);
        // One change is made in every section and one at the top level, so that a commit reaching
        // too far shows up as a missing pending value.
        settings->chat()->setGroupNotice(false);
        settings->sip()->setPayload(101);
        settings->dialogs()->setAppClose(false);
        settings->addressBook()->setShowAddressBookExternalContactTypes({ "google" });
        settings->sound()->setVolume(75);
        settings->video()->setCamera(QStringLiteral("Webcam"));
        settings->setUseCTI(true);
        // Taken after the setters and before the commit, so the unknown row can show that the
        // commit left the file alone.
        const QByteArray before = fileText(file);
        const QStringList keys { "Chat/GroupNotice", "Sip/Payload", "Dialogs/AppClose",
            "AddressBook/ShowAddressBookExternalContactTypes", "Sound/Volume", "Video/Camera",
            "UseCTI" };

        QSignalSpy committed(settings.get(), &ProfileSettings::committedSection);
        QCOMPARE(settings->commitSection(ProfileSettings::SettingsType(type)), !written.isEmpty());
        // The signal is sent once even for the unknown type, where the call returns false.
        // Receivers cannot take it as proof that something was written.
        QCOMPARE(committed.count(), 1);
        if (written.isEmpty())
            QCOMPARE(fileText(file), before);
        for (const QString &key : keys) {
            // Splits at the last slash: "Sip/Payload" gives group "Sip" and key "Payload", while
            // "UseCTI" gives an empty group, which stands for the top level.
            const QString group = key.section('/', 0, -2);
            auto *section = qobject_cast<SettingsSection *>(sectionOf(settings.get(), group));
            // Only the committed key may have left the pending values. UseCTI is never the written
            // key, so it must stay pending in every row.
            QCOMPARE(section->pendingValues().contains(key.section('/', -1)), key != written);
        }
    }

    // Writers that save at once must not carry along changes that the user has not confirmed yet.
    // One pending change is therefore placed at the top level and one in a section before the
    // writer is called.
    void writersCommitOnlyTheirOwnKey()
    {
        const QString file = newFile();
        const auto settings = loaded(file);
        settings->setUseCTI(true);
        settings->sound()->setVolume(75);
        QSignalSpy folders(settings.get(), &ProfileSettings::FoldersEnabledChanged);

        // Unchanged: nothing happens.
        settings->setFoldersEnabled(true);
        QCOMPARE(folders.count(), 0);

        const QByteArray before = fileText(file);
        settings->setFoldersEnabled(false);
        QCOMPARE(settings->foldersEnabled(), false);
        QCOMPARE(storedValue(file, "FoldersEnabled").toBool(), false);
        // One change sends the signal twice, and the later one carries the new value. Code
        // connected to it has to cope with being called twice.
        QCOMPARE(folders.count(), 2);
        QCOMPARE(folders.at(1).at(0).toBool(), false);
        // The other pending changes stay pending and out of the file.
        QCOMPARE(settings->useCTI(), false);
        QCOMPARE(settings->pendingValues().value("UseCTI").toBool(), true);
        QCOMPARE(settings->sound()->pendingValues().value("Volume").toInt(), 75);
        QCOMPARE(storedValue(file, "UseCTI").toBool(), false);
        // The file still holds 50, the default stored by the load, although 75 is pending.
        QCOMPARE(storedValue(file, "Sound/Volume").toInt(), 50);
        QVERIFY(before != fileText(file));
    }

    // With no path there is nowhere to save, so even a writer that normally commits at once has to
    // leave its value pending. The getter keeps the old value and no signal is sent.
    void writerWithoutAFileKeepsTheChangePending()
    {
        ProfileSettings settings;
        QSignalSpy clicked(&settings, &ProfileSettings::VideoCallButtonClickedChanged);
        settings.setVideoCallButtonClicked(true);
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(settings.videoCallButtonClicked(), false);
        QCOMPARE(settings.pendingValues().value("VideoCallButtonClicked").toBool(), true);
    }

    void useCTIIsAnnouncedAtCommit()
    {
        const auto settings = loaded(newFile());
        QSignalSpy changed(settings.get(), &ProfileSettings::useCTIChanged);
        settings->setUseCTI(true);
        // The getter gives the committed value, so nothing seems to change until commit()
        // succeeds.
        QCOMPARE(settings->useCTI(), false);
        QVERIFY(settings->commit());
        QCOMPARE(settings->useCTI(), true);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toBool(), true);
    }

    // A codec is taken out and put back behind all others whose priority is equal or higher. Each
    // row gives the committed list, the codec, its new priority and the list that should come out.
    void codecPriority_data()
    {
        QTest::addColumn<QString>("codecs");
        QTest::addColumn<QString>("codec");
        QTest::addColumn<int>("priority");
        QTest::addColumn<QString>("expected");
        // Opus already holds 3, so PCMA asking for 3 lands behind it and the list stays as it was.
        QTest::newRow("already first") << kDefaultCodecs << kPcma << 3 << kDefaultCodecs;
        // PCMA holds 2, so G729 with the same 2 stays behind it.
        QTest::newRow("equal priority goes after")
            << kDefaultCodecs << kG729 << 2 << kDefaultCodecs;
        // G729 holds 1 and keeps its place before opus, which therefore ends up last.
        QTest::newRow("to the end") << kDefaultCodecs << kOpus << 1
                                    << QStringLiteral("PCMA/8000/1, G729/8000/1, opus/48000/2");
        // Zero means off: the codec leaves the list and does not just sink to its end.
        QTest::newRow("disable") << kDefaultCodecs << kG729 << 0
                                 << QStringLiteral("opus/48000/2, PCMA/8000/1");
        QTest::newRow("enable into empty") << QString() << kG729 << 1 << kG729;
        // A codec outside the supported ones is ignored, whatever its priority.
        QTest::newRow("unknown codec")
            << kDefaultCodecs << QStringLiteral("PCMU/8000/1") << 5 << kDefaultCodecs;
        // The priority may exceed the length of the list; 10 simply beats the 3 held by opus.
        QTest::newRow("above every other")
            << kDefaultCodecs << kG729 << 10
            << QStringLiteral("G729/8000/1, opus/48000/2, PCMA/8000/1");
        // Unlike zero, a negative priority keeps the codec on and ranks it last.
        QTest::newRow("negative") << kDefaultCodecs << kOpus << -1
                                  << QStringLiteral("PCMA/8000/1, G729/8000/1, opus/48000/2");
        // A repeated codec keeps its first, higher place and loses the second: PCMA stays in
        // front, opus follows, and G729 joins at the end.
        QTest::newRow("listed twice")
            << QStringLiteral("PCMA/8000/1, opus/48000/2, PCMA/8000/1") << kG729 << 1
            << QStringLiteral("PCMA/8000/1, opus/48000/2, G729/8000/1");
    }

    void codecPriority()
    {
        QFETCH(QString, codecs);
        QFETCH(QString, codec);
        QFETCH(int, priority);
        QFETCH(QString, expected);
        const auto settings = loaded(newFile());
        SoundSettings *sound = settings->sound();
        sound->setAudioCodecs(codecs);
        // Commits the starting list first, so that the priority change below is the only thing
        // pending.
        QVERIFY(settings->commit());
        sound->setAudioCodecPriority(codec, priority);
        // Nothing is committed after the priority change, so the result is read through
        // propertyValue(), which has to show the pending list.
        QCOMPARE(sound->propertyValue("AudioCodecs").toString(), expected);
    }

    void codecPriorityReadsCommittedOrPending()
    {
        const auto settings = loaded(newFile());
        SoundSettings *sound = settings->sound();
        QCOMPARE(sound->audioCodecPriority(kOpus), 3);
        QCOMPARE(sound->audioCodecPriority(kG729), 1);
        // A codec that is not in the list reads as 0, the same value that switches one off.
        QCOMPARE(sound->audioCodecPriority(QStringLiteral("PCMU/8000/1")), 0);
        // Priorities set one after another build on the pending list.
        sound->setAudioCodecPriority(kOpus, 1);
        // The first call gives PCMA, G729, opus. Taking G729 out of that leaves PCMA with 2 and
        // opus with 1, which the reads with true as second argument confirm.
        sound->setAudioCodecPriority(kG729, 0);
        QCOMPARE(sound->audioCodecPriority(kOpus, true), 1);
        QCOMPARE(sound->audioCodecPriority(kPcma, true), 2);
        QCOMPARE(sound->audioCodecPriority(kG729, true), 0);
        // Without the second argument the committed list counts, where opus still holds 3.
        QCOMPARE(sound->audioCodecPriority(kOpus), 3);
        QVERIFY(settings->commit());
        QCOMPARE(sound->audioCodecs(), QStringLiteral("PCMA/8000/1, opus/48000/2"));
    }

    void codecListsReadFromTheFile_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("codecs");
        QTest::addColumn<QString>("order");
        // With no stored order, the enabled codecs come first and the others follow in their
        // default order: PCMA, then opus and G729.
        QTest::newRow("order computed") << QByteArray("[Sound]\nAudioCodecs=PCMA/8000/1\n") << kPcma
                                        << QStringLiteral("PCMA/8000/1, opus/48000/2, G729/8000/1");
        // QSettings splits an unquoted INI value at its commas and returns a string list, so the
        // load has to join the parts back into one text.
        QTest::newRow("unquoted lists")
            << QByteArray("[Sound]\nAudioCodecs=PCMA/8000/1, G729/8000/1\n"
                          "AudioCodecsOrder=G729/8000/1, PCMA/8000/1, opus/48000/2\n")
            << QStringLiteral("PCMA/8000/1, G729/8000/1")
            << QStringLiteral("G729/8000/1, PCMA/8000/1, opus/48000/2");
    }

    void codecListsReadFromTheFile()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, codecs);
        QFETCH(QString, order);
        const QString file = newFile();
        QVERIFY(writeFile(file, text));
        const auto settings = loaded(file);
        QCOMPARE(settings->sound()->audioCodecs(), codecs);
        QCOMPARE(settings->sound()->audioCodecsOrder(), order);
        // Holds for both rows: an order that was only computed is also written to the file by the
        // load.
        QVERIFY(QSettings(file, QSettings::IniFormat).contains("Sound/AudioCodecsOrder"));
    }

    void tones()
    {
        const auto settings = loaded(newFile());
        SoundSettings *sound = settings->sound();
        QVERIFY(sound->isToneOn(settings::Tone::hold));
        // Takes the one name out of the list and leaves the order of the others alone.
        sound->setToneIsOn(settings::Tone::hold, false);
        QVERIFY(settings->commit());
        QCOMPARE(sound->tones(),
            QStringLiteral("ringback, busy, overload, failed, incoming, dialing, dropped"));
        QVERIFY(!sound->isToneOn(settings::Tone::hold));
        // A tone switched on again goes to the end and not to its old place, so the stored order
        // depends on the order of the calls.
        sound->setToneIsOn(settings::Tone::hold, true);
        // Builds on the pending list from the line above and treats none as an ordinary name,
        // which is stored like the others.
        sound->setToneIsOn(settings::Tone::none, true);
        QVERIFY(settings->commit());
        QCOMPARE(sound->tones(),
            QStringLiteral(
                "ringback, busy, overload, failed, incoming, dialing, dropped, hold, none"));
        QVERIFY(sound->isToneOn(settings::Tone::none));
    }

    void toneNames()
    {
        const auto settings = loaded(newFile());
        SoundSettings *sound = settings->sound();
        kstest::CapturingLogger log;
        QCOMPARE(sound->strToTone(QStringLiteral("busy")), settings::Tone::busy);
        QCOMPARE(sound->toneToStr(settings::Tone::ringback), QStringLiteral("ringback"));
        // Conversions that succeed must log nothing. This is checked before the failing ones, as
        // the logger keeps its records.
        QVERIFY(log.records().isEmpty());
        // Tone names are case-sensitive, and an unknown one falls back to none.
        QCOMPARE(sound->strToTone(QStringLiteral("Busy")), settings::Tone::none);
        // Compared literally with the logged text, so a change to that message has to be made here
        // as well.
        QVERIFY(log.contains(QStringLiteral("Busy convertion failed")));
        QCOMPARE(sound->toneToStr(settings::Tone(42)), QString());
        QVERIFY(log.contains(QStringLiteral("42 convertion failed")));
        // The value has no name, so its text is empty. A plain substring search would find an
        // empty text in any list; the answer still has to be no.
        QVERIFY(!sound->isToneOn(settings::Tone(42)));
    }

    void toneLocale()
    {
        const QString file = newFile();
        // A locale text that is not recognised must not stop the load; the getter falls back to
        // RU.
        QVERIFY(writeFile(file, "[Sound]\nToneLocale=UK\n"));
        const auto settings = loaded(file);
        SoundSettings *sound = settings->sound();
        QCOMPARE(sound->toneLocale(), settings::ToneLocale::RU);

        QSignalSpy changed(sound, &SoundSettings::toneLocaleChanged);
        sound->setToneLocale(settings::ToneLocale::US);
        QVERIFY(settings->commit());
        // The locale is stored as lower-case text and not as the number of the enumeration.
        QCOMPARE(storedValue(file, "Sound/ToneLocale").toString(), QStringLiteral("us"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<settings::ToneLocale>(), settings::ToneLocale::US);

        // A value without a text is stored as empty, which then reads as RU. The commit itself
        // still succeeds.
        sound->setToneLocale(settings::ToneLocale(9));
        QVERIFY(settings->commit());
        QCOMPARE(storedValue(file, "Sound/ToneLocale").toString(), QString());
        QCOMPARE(sound->toneLocale(), settings::ToneLocale::RU);
    }

    void devicesAndLevels()
    {
        using settings::AudioDeviceType;
        const auto settings = loaded(newFile());
        SoundSettings *sound = settings->sound();
        QCOMPARE(sound->audioDeviceLevel(AudioDeviceType::Microphone), 180);
        QCOMPARE(sound->audioDeviceLevel(AudioDeviceType::Speaker), 50);
        QCOMPARE(sound->audioDeviceLevel(AudioDeviceType::RingtoneSpeaker), 50);
        // Numbers that name no device give -1 as level and an empty name, so callers can tell a
        // missing level from a real 0.
        QCOMPARE(sound->audioDeviceLevel(AudioDeviceType(0)), -1);
        QCOMPARE(sound->audioDevice(AudioDeviceType(4)), QString());

        sound->setAudioDevice(AudioDeviceType::Microphone, QStringLiteral("Mic A"));
        sound->setAudioDevice(AudioDeviceType::Speaker, QStringLiteral("Speaker B"));
        sound->setAudioDevice(AudioDeviceType::RingtoneSpeaker, QStringLiteral("Speaker C"));
        // Three different levels, so that a mix-up between the devices would show in the checks
        // below.
        sound->setAudioDeviceLevel(AudioDeviceType::Microphone, 11);
        sound->setAudioDeviceLevel(AudioDeviceType::Speaker, 22);
        sound->setAudioDeviceLevel(AudioDeviceType::RingtoneSpeaker, 33);
        sound->setAudioDevice(AudioDeviceType(0), QStringLiteral("nowhere"));
        sound->setAudioDeviceLevel(AudioDeviceType(7), 99);
        // Three names and three levels; the two calls above with unknown device types have added
        // nothing.
        QCOMPARE(sound->pendingValues().size(), 6);
        QVERIFY(settings->commit());
        QCOMPARE(sound->mic(), QStringLiteral("Mic A"));
        QCOMPARE(sound->speaker(), QStringLiteral("Speaker B"));
        QCOMPARE(sound->ringtoneSpeaker(), QStringLiteral("Speaker C"));
        QCOMPARE(sound->micLevel(), 11);
        // The speaker's level is kept in the setting named Volume, next to MicLevel and
        // RingtoneVolume for the other two devices.
        QCOMPARE(sound->volume(), 22);
        QCOMPARE(sound->ringtoneVolume(), 33);
        QCOMPARE(sound->audioDevice(AudioDeviceType::RingtoneSpeaker), QStringLiteral("Speaker C"));
    }

    // The ringtone path is kept unreadable in the file, while the getter, the signal and the
    // setter all deal in plain text. Code that reads the file directly therefore cannot use the
    // stored value as a path.
    void ringtoneIsStoredEncrypted()
    {
        const QString file = newFile();
        const auto settings = loaded(file);
        SoundSettings *sound = settings->sound();
        // With nothing chosen the getter gives empty text.
        QCOMPARE(sound->ringtone(), QString());
        const QString path = QStringLiteral("/home/user/Music/ring tone.wav");
        QSignalSpy changed(sound, &SoundSettings::ringtoneChanged);
        sound->setRingtone(path);
        QVERIFY(settings->commitSection(ProfileSettings::Sound));

        const QString stored = storedValue(file, "Sound/Ringtone").toString();
        QVERIFY(!stored.isEmpty());
        QVERIFY(stored != path);
        // Searches the raw bytes of the whole file, so the path may not appear under some other
        // key either.
        QVERIFY(!fileText(file).contains("ring tone"));
        // The strict option makes the decoding fail on any character outside Base64, so this
        // checks the form of the stored text and not its content.
        QVERIFY(QByteArray::fromBase64Encoding(
            stored.toLatin1(), QByteArray::AbortOnBase64DecodingErrors));
        QCOMPARE(sound->ringtone(), path);
        // Goes through a second object, which has to recover the path from the file alone. The
        // temporary lives until the end of the statement, so the section pointer stays valid.
        QCOMPARE(loaded(file)->sound()->ringtone(), path);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), path);
    }

    // Two stored texts have a meaning of their own, Enter and Ctrl+Enter. Everything else in the
    // rows, including Return, other shortcuts and empty text, falls back to plain Enter.
    void sendKeySequence_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QKeySequence>("sequence");
        const QKeySequence enter(Qt::Key_Enter);
        QTest::newRow("Enter") << "Enter" << enter;
        QTest::newRow("Ctrl+Enter") << "Ctrl+Enter" << QKeySequence(Qt::CTRL | Qt::Key_Enter);
        QTest::newRow("Return") << "Return" << enter;
        QTest::newRow("Shift+Enter") << "Shift+Enter" << enter;
        QTest::newRow("Ctrl+E") << "Ctrl+E" << enter;
        QTest::newRow("empty") << "" << enter;
    }

    void sendKeySequence()
    {
        QFETCH(QString, stored);
        QFETCH(QKeySequence, sequence);
        const auto settings = loaded(newFile());
        settings->chat()->setSendKey(stored);
        // The Enter row sets the value that is already stored, so a commit without a real change
        // has to report success too.
        QVERIFY(settings->commit());
        QCOMPARE(settings->chat()->sendKeySequence(), sequence);
        // Reads the same value by property name through the meta-object system, the way QML does.
        QCOMPARE(settings->chat()->property("sendKeySequence").value<QKeySequence>(), sequence);
    }

    void sendKeyFromASequence()
    {
        const QString file = newFile();
        const auto settings = loaded(file);
        ChatSettings *chat = settings->chat();
        const QKeySequence ctrlEnter(Qt::CTRL | Qt::Key_Enter);
        // This overload takes the sequence itself and turns it into the stored text.
        chat->setSendKey(ctrlEnter);
        // With true the pending key is read; the call below without it still gives the committed
        // Enter.
        QCOMPARE(chat->sendKeySequence(true), ctrlEnter);
        QCOMPARE(chat->sendKeySequence(), QKeySequence(Qt::Key_Enter));
        QSignalSpy changed(chat, &ChatSettings::sendKeyChanged);
        QVERIFY(settings->commitSection(ProfileSettings::Chat));
        QCOMPARE(storedValue(file, "Chat/SendKey").toString(), QStringLiteral("Ctrl+Enter"));
        QCOMPARE(chat->sendKeySequence(), ctrlEnter);
        QCOMPARE(changed.count(), 1);
    }

    // The set column is what the setter gets, stored the text in the file, and read what the
    // getter gives back, which need not equal set.
    void contactTypes_data()
    {
        using T = AddressBookContactType;
        QTest::addColumn<QList<T>>("set");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QList<T>>("read");
        // The text follows a fixed order and not the order of the list passed in.
        QTest::newRow("two") << QList<T> { T::Personal, T::Employee }
                             << QStringLiteral("employee, personal")
                             << QList<T> { T::Employee, T::Personal };
        // External has no stored text and drops out. The four others together are shortened to
        // "all", which reads back as the full list in its fixed order.
        QTest::newRow("all four and more")
            << QList<T> { T::Favorite, T::External, T::Personal, T::ConfRoom, T::Employee }
            << QStringLiteral("all")
            << QList<T> { T::ConfRoom, T::Employee, T::Favorite, T::Personal };
        // An empty choice is a valid value of its own and must not turn into the default of all
        // four types.
        QTest::newRow("none") << QList<T>() << QString() << QList<T>();
        QTest::newRow("external only")
            << QList<T> { T::External, T::Unknown } << QString() << QList<T>();
    }

    void contactTypes()
    {
        using T = AddressBookContactType;
        QFETCH(QList<T>, set);
        QFETCH(QString, stored);
        QFETCH(QList<T>, read);
        const QString file = newFile();
        const auto settings = loaded(file);
        AddressBookSettings *book = settings->addressBook();
        // Start from a stored value other than the expected one, so that every row commits.
        book->setShowAddressBookContactTypes({ T::Favorite });
        QVERIFY(settings->commit());
        QSignalSpy changed(book, &AddressBookSettings::showAddressBookContactTypesChanged);
        book->setShowAddressBookContactTypes(set);
        QVERIFY(settings->commit());
        QCOMPARE(storedValue(file, "AddressBook/ShowAddressBookContactTypes").toString(), stored);
        QCOMPARE(book->showAddressBookContactTypes(), read);
        QCOMPARE(changed.count(), 1);
        // The signal carries a list with a single element, the whole stored text: for the first
        // row that is "employee, personal" in one piece, not two entries.
        QCOMPARE(changed.at(0).at(0).toStringList(), QStringList { stored });
        // A fresh load has to give the same list; for the empty rows this shows that stored empty
        // text is kept and not replaced by the default.
        QCOMPARE(loaded(file)->addressBook()->showAddressBookContactTypes(), read);
    }

    void contactTypesReadFromTheFile_data()
    {
        using T = AddressBookContactType;
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QList<T>>("read");
        // Type names are case-sensitive and unknown ones are skipped, which here leaves an empty
        // list. "ALL" in the last row fares the same.
        QTest::newRow("capital") << QByteArray("Employee") << QList<T>();
        QTest::newRow("external") << QByteArray("external") << QList<T>();
        // Reading neither removes repeated names nor sorts them, so the getter can return the same
        // type twice.
        QTest::newRow("twice") << QByteArray("\"personal, personal\"")
                               << QList<T> { T::Personal, T::Personal };
        // Without quotes QSettings delivers a string list; it has to read like the quoted form, in
        // the order of the file.
        QTest::newRow("unquoted") << QByteArray("favorite, confroom")
                                  << QList<T> { T::Favorite, T::ConfRoom };
        QTest::newRow("ALL") << QByteArray("ALL") << QList<T>();
    }

    void contactTypesReadFromTheFile()
    {
        using T = AddressBookContactType;
        QFETCH(QByteArray, stored);
        QFETCH(QList<T>, read);
        const QString file = newFile();
        // Written by hand before the load, because the setter would never produce most of these
        // texts.
        QVERIFY(writeFile(file, "[AddressBook]\nShowAddressBookContactTypes=" + stored + "\n"));
        QCOMPARE(loaded(file)->addressBook()->showAddressBookContactTypes(), read);
    }

    void contactTypeListConvertsForQml()
    {
        using T = AddressBookContactType;
        ProfileSettings settings;
        // Read by name as QML would, without a file, so the list is the default one.
        const QVariant list = settings.addressBook()->property("ShowAddressBookContactTypes");
        // QML needs a generic list. The conversion from the typed list has to be available, and
        // each item has to keep its enumeration type.
        QVERIFY(list.canConvert<QVariantList>());
        const QVariantList items = list.value<QVariantList>();
        QCOMPARE(items.size(), 4);
        QCOMPARE(items.first().value<T>(), T::ConfRoom);
    }

    // These two settings are stored as numbers, and the getters pass on whatever the file holds.
    // Code that switches over them has to expect values outside the enumeration, unlike with the
    // tone locale, which falls back to RU.
    void storedEnumerationsAreNotRangeChecked()
    {
        const QString file = newFile();
        QVERIFY(writeFile(file, "[Sip]\nDTMF=7\nJitterBufferType=0\n"));
        const auto settings = loaded(file);
        QCOMPARE(int(settings->sip()->dtmf()), 7);
        QCOMPARE(int(settings->sip()->jitterBufferType()), 0);
    }
};

// Creates a core application only, so the test runs without a display; the QKeySequence values
// used here need none.
QTEST_GUILESS_MAIN(TestProfileSettings)

#include "tst_profilesettings.moc"
