/*
 * Builds a profile's settings object from six section children and a set of keys at the root, and
 * reads and writes those root keys through the base class. Getters turn a stored value into its
 * type and supply a default when there is none. Plain setters only record the change with
 * setValue, and it waits for a commit. Four flags go through writeFlagAtOnce instead, which
 * commits the one key and lets the setter emit its signal. The sections are written group by group
 * through commitSection, which does not cover the root keys.
 */
#include "settings/profilesettings/profilesettings.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

namespace {

// These texts are the key names in the stored settings and equal the property names in the header.
// Renaming one loses sight of values already stored under the old name, and the getter falls back
// to its default.
const QString kActivateCall = QStringLiteral("ActivateCall");
const QString kAskFolderEveryTime = QStringLiteral("AskFolderEveryTime");
const QString kAutoAnswer = QStringLiteral("AutoAnswer");
const QString kAutoAnswerForCRM = QStringLiteral("AutoAnswerForCRM");
const QString kAutomaticallyDownloadImages = QStringLiteral("AutomaticallyDownloadImages");
const QString kDownloadFolder = QStringLiteral("DownloadFolder");
const QString kIncomingCallsDuringActiveCallType =
    QStringLiteral("IncomingCallsDuringActiveCallType");
const QString kEmail = QStringLiteral("Email");
const QString kEmailNotificationType = QStringLiteral("EmailNotificationType");
const QString kFloatingWidgetPosition = QStringLiteral("FloatingWidgetPosition");
const QString kOnboardShow = QStringLiteral("OnboardShow");
const QString kOuterNumber = QStringLiteral("OuterNumber");
const QString kParseNumber = QStringLiteral("ParseNumber");
const QString kParticipateInRateSoundQuality = QStringLiteral("ParticipateInRateSoundQuality");
const QString kParticipateInRateSoundQualityNumOfCalls =
    QStringLiteral("ParticipateInRateSoundQualityNumOfCalls");
const QString kPromoSmsVisibility = QStringLiteral("PromoSmsVisibility");
const QString kRecentEmoji = QStringLiteral("RecentEmoji");
const QString kSaveFloatingWidgetPosition = QStringLiteral("SaveFloatingWidgetPosition");
const QString kShowAutoAttendantPromo = QStringLiteral("ShowAutoAttendantPromo");
const QString kUseCTI = QStringLiteral("UseCTI");
const QString kUseGlobalHotkeys = QStringLiteral("UseGlobalHotkeys");
const QString kUseOuterNumber = QStringLiteral("UseOuterNumber");
const QString kUseSystemNotifications = QStringLiteral("UseSystemNotifications");
const QString kVideoCallButtonClicked = QStringLiteral("VideoCallButtonClicked");
const QString kVideoCallPromoAvailable = QStringLiteral("VideoCallPromoAvailable");
const QString kFoldersEnabled = QStringLiteral("FoldersEnabled");
const QString kVcsOnboardingButtonClicked = QStringLiteral("VcsOnboardingButtonClicked");

} // namespace

// Delegates with an empty file name, so both constructors share the same set-up of sections and
// connections.
ProfileSettings::ProfileSettings(QObject *parent)
    : ProfileSettings(QString(), parent)
{
}

ProfileSettings::ProfileSettings(const QString &fileName, QObject *parent)
    : Settings(fileName, parent)
{
    // Registers the section pointers and the two enumerations with Qt's meta-type system before
    // any section exists, so that they can travel in a QVariant or a queued signal.
    qRegisterMetaType<ChatSettings *>();
    qRegisterMetaType<SipPersonalSettings *>();
    qRegisterMetaType<DialogSettings *>();
    qRegisterMetaType<AddressBookSettings *>();
    qRegisterMetaType<SoundSettings *>();
    qRegisterMetaType<VideoSettings *>();
    qRegisterMetaType<settings::IncomingCallsDuringActiveCallType>();
    qRegisterMetaType<settings::EmailNotification>();

    // Each section takes this object as parent, which owns and deletes it; the pointers stay the
    // same for the profile's lifetime, as the CONSTANT properties promise. registerSubsections
    // takes no arguments, so all six are created before it is called.
    m_chat = new ChatSettings(this);
    m_sip = new SipPersonalSettings(this);
    m_dialogs = new DialogSettings(this);
    m_addressBook = new AddressBookSettings(this);
    m_sound = new SoundSettings(this);
    m_video = new VideoSettings(this);
    registerSubsections();

    // The stored text may be empty, which means the default folder. The handler therefore reads
    // downloadFolder() again and announces the folder in effect: after the default is chosen,
    // listeners receive its full path and not an empty text.
    connect(this, &ProfileSettings::downloadFolderStored, this,
        [this] { emit downloadFolderChanged(downloadFolder()); });
}

QString ProfileSettings::defaultDownloadFolder() const
{
    static const QString folder = QDir::toNativeSeparators(
        QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) + QDir::separator() +
        QStringLiteral("Kavro Solvek"));
    return folder;
}

bool ProfileSettings::activateCall() const
{
    return value(kActivateCall, false).toBool();
}

bool ProfileSettings::askFolderEveryTime() const
{
    return value(kAskFolderEveryTime, false).toBool();
}

bool ProfileSettings::autoAnswer() const
{
    return value(kAutoAnswer, false).toBool();
}

bool ProfileSettings::autoAnswerForCRM() const
{
    return value(kAutoAnswerForCRM, false).toBool();
}

bool ProfileSettings::automaticallyDownloadImages() const
{
    return value(kAutomaticallyDownloadImages, true).toBool();
}

QString ProfileSettings::downloadFolder() const
{
    // No default is passed: a missing key gives an invalid variant, whose text is empty, so a key
    // never stored and one stored empty both lead to the default folder.
    const QString folder = value(kDownloadFolder).toString();
    return folder.isEmpty() ? defaultDownloadFolder() : folder;
}

settings::IncomingCallsDuringActiveCallType
ProfileSettings::incomingCallsDuringActiveCallType() const
{
    // The stored integer is cast without a range check, so a number that matches no enumerator
    // reaches the caller as it is. A missing key gives the enumerator with value 0, if there is
    // one.
    return settings::IncomingCallsDuringActiveCallType(
        value(kIncomingCallsDuringActiveCallType, 0).toInt());
}

QString ProfileSettings::email() const
{
    return value(kEmail, QString()).toString();
}

settings::EmailNotification ProfileSettings::emailNotificationType() const
{
    return settings::EmailNotification(value(kEmailNotificationType, 0).toInt());
}

QPoint ProfileSettings::floatingWidgetPosition() const
{
    // (-1, -1) is returned while no position is stored. A default-constructed QPoint would be (0,
    // 0), which is also an ordinary screen position.
    return value(kFloatingWidgetPosition, QPoint(-1, -1)).toPoint();
}

bool ProfileSettings::onboardShow() const
{
    return value(kOnboardShow, true).toBool();
}

QString ProfileSettings::outerNumber() const
{
    return value(kOuterNumber, QString()).toString();
}

bool ProfileSettings::parseNumber() const
{
    return value(kParseNumber, false).toBool();
}

bool ProfileSettings::participateInRateSoundQuality() const
{
    return value(kParticipateInRateSoundQuality, true).toBool();
}

int ProfileSettings::participateInRateSoundQualityNumOfCalls() const
{
    return value(kParticipateInRateSoundQualityNumOfCalls, 0).toInt();
}

int ProfileSettings::promoSmsVisibility() const
{
    return value(kPromoSmsVisibility, 0).toInt();
}

QStringList ProfileSettings::recentEmoji() const
{
    return value(kRecentEmoji, QStringList()).toStringList();
}

bool ProfileSettings::saveFloatingWidgetPosition() const
{
    return value(kSaveFloatingWidgetPosition, true).toBool();
}

bool ProfileSettings::showAutoAttendantPromo() const
{
    return value(kShowAutoAttendantPromo, true).toBool();
}

bool ProfileSettings::useCTI() const
{
    return value(kUseCTI, false).toBool();
}

bool ProfileSettings::useGlobalHotkeys() const
{
    return value(kUseGlobalHotkeys, true).toBool();
}

bool ProfileSettings::useOuterNumber() const
{
    return value(kUseOuterNumber, false).toBool();
}

bool ProfileSettings::useSystemNotifications() const
{
    return value(kUseSystemNotifications, false).toBool();
}

bool ProfileSettings::videoCallButtonClicked() const
{
    // The default must agree with the one its setter gives to writeFlagAtOnce. If they differed, a
    // missing key could read as one value here and be compared as the other there. The same holds
    // for the three flags below.
    return value(kVideoCallButtonClicked, false).toBool();
}

bool ProfileSettings::videoCallPromoAvailable() const
{
    return value(kVideoCallPromoAvailable, true).toBool();
}

bool ProfileSettings::foldersEnabled() const
{
    return value(kFoldersEnabled, true).toBool();
}

bool ProfileSettings::vcsOnboardingButtonClicked() const
{
    return value(kVcsOnboardingButtonClicked, false).toBool();
}

void ProfileSettings::setActivateCall(bool on)
{
    setValue(kActivateCall, on);
}

void ProfileSettings::setAskFolderEveryTime(bool on)
{
    setValue(kAskFolderEveryTime, on);
}

void ProfileSettings::setAutoAnswer(bool on)
{
    setValue(kAutoAnswer, on);
}

void ProfileSettings::setAutoAnswerForCRM(bool on)
{
    setValue(kAutoAnswerForCRM, on);
}

void ProfileSettings::setAutomaticallyDownloadImages(bool on)
{
    setValue(kAutomaticallyDownloadImages, on);
}

void ProfileSettings::setDownloadFolder(const QString &folder)
{
    // An empty folder is stored as it comes and so also selects the default. The comparison is on
    // exact text, so any other spelling of the default path is stored as an explicit folder.
    setValue(kDownloadFolder, folder == defaultDownloadFolder() ? QString() : folder);
}

void ProfileSettings::setIncomingCallsDuringActiveCallType(
    settings::IncomingCallsDuringActiveCallType type)
{
    // Stored as a plain integer, the form in which the getter reads it back with toInt.
    setValue(kIncomingCallsDuringActiveCallType, int(type));
}

void ProfileSettings::setEmail(const QString &email)
{
    setValue(kEmail, email);
}

void ProfileSettings::setEmailNotificationType(settings::EmailNotification type)
{
    setValue(kEmailNotificationType, int(type));
}

void ProfileSettings::setFloatingWidgetPosition(const QPoint &position)
{
    setValue(kFloatingWidgetPosition, position);
}

void ProfileSettings::setOnboardShow(bool on)
{
    setValue(kOnboardShow, on);
}

void ProfileSettings::setOuterNumber(const QString &number)
{
    setValue(kOuterNumber, number);
}

void ProfileSettings::setParseNumber(bool on)
{
    setValue(kParseNumber, on);
}

void ProfileSettings::setParticipateInRateSoundQuality(bool on)
{
    setValue(kParticipateInRateSoundQuality, on);
}

void ProfileSettings::setParticipateInRateSoundQualityNumOfCalls(int calls)
{
    setValue(kParticipateInRateSoundQualityNumOfCalls, calls);
}

void ProfileSettings::setPromoSmsVisibility(int visibility)
{
    setValue(kPromoSmsVisibility, visibility);
}

void ProfileSettings::setRecentEmoji(const QStringList &emoji)
{
    setValue(kRecentEmoji, emoji);
}

void ProfileSettings::setSaveFloatingWidgetPosition(bool on)
{
    setValue(kSaveFloatingWidgetPosition, on);
}

void ProfileSettings::setShowAutoAttendantPromo(bool on)
{
    setValue(kShowAutoAttendantPromo, on);
}

void ProfileSettings::setUseCTI(bool on)
{
    setValue(kUseCTI, on);
}

void ProfileSettings::setUseGlobalHotkeys(bool on)
{
    setValue(kUseGlobalHotkeys, on);
}

void ProfileSettings::setUseOuterNumber(bool on)
{
    setValue(kUseOuterNumber, on);
}

void ProfileSettings::setUseSystemNotifications(bool on)
{
    setValue(kUseSystemNotifications, on);
}

// Returns false both when the flag already has the wanted value and when the commit fails, so
// callers may take true as a real change that was written. With no stored value and a default of
// true, asking for true writes nothing, while asking for false records the key and commits it.
bool ProfileSettings::writeFlagAtOnce(const QString &key, bool defaultValue, bool on)
{
    if (value(key, defaultValue).toBool() == on)
        return false;
    // Must come before the commit, which is given only the key's name and not the value.
    setValue(key, on);
    // Only this key: other pending changes of the profile wait for their own commit.
    return commitSpecificSettings({ key });
}

void ProfileSettings::setVideoCallButtonClicked(bool clicked)
{
    // The signal follows a successful write only; setting the flag to true a second time writes
    // nothing and emits nothing.
    if (writeFlagAtOnce(kVideoCallButtonClicked, false, clicked))
        emit VideoCallButtonClickedChanged(clicked);
}

void ProfileSettings::setVideoCallPromoAvailable(bool available)
{
    // Passes true as the default, as the getter does, so switching the promo on in a profile that
    // never stored the flag leaves the file alone.
    if (writeFlagAtOnce(kVideoCallPromoAvailable, true, available))
        emit VideoCallPromoAvailableChanged(available);
}

void ProfileSettings::setFoldersEnabled(bool enabled)
{
    if (writeFlagAtOnce(kFoldersEnabled, true, enabled))
        emit FoldersEnabledChanged(enabled);
}

void ProfileSettings::setVcsOnboardingButtonClicked(bool clicked)
{
    if (writeFlagAtOnce(kVcsOnboardingButtonClicked, false, clicked))
        emit VcsOnboardingButtonClickedChanged(clicked);
}

// Translates the enumerator into the group name and commits that group alone. The names equal the
// section properties in the header.
bool ProfileSettings::commitSection(ProfileSettings::SettingsType type)
{
    // Stays empty for a number outside the enumeration, such as 9 passed in as an integer; the
    // check after the switch then skips commit and the result is false.
    QString group;
    switch (type) {
    case Chat:
        group = QStringLiteral("Chat");
        break;
    case Sip:
        group = QStringLiteral("Sip");
        break;
    case Dialogs:
        group = QStringLiteral("Dialogs");
        break;
    case AddressBook:
        group = QStringLiteral("AddressBook");
        break;
    case Sound:
        group = QStringLiteral("Sound");
        break;
    case Video:
        group = QStringLiteral("Video");
        break;
    }
    const bool written = !group.isEmpty() && commit(group);
    // Emitted whether or not the write succeeded, so a listener learns only that the attempt is
    // over; the outcome is in the return value.
    emit committedSection();
    return written;
}
