/*
 * Backs the notification settings: on/off switches, the e-mail address with its notification
 * period, and sound previews. A switch is written and committed at once through writeSwitch().
 * E-mail edits are set on the profile first and committed only when address and period fit
 * together; a restarted single-shot timer then sends them to the server. Values coming from the
 * service arrive as profile signals, connected in attach(), and are passed on to the page.
 * Previews share one player and one remembered path, with a separate playing flag for the test
 * sound and for ringtones.
 */
#include "qmlapp/settings/notificationspagehandler.h"

#include <QtCore/QRegularExpression>

#include "common/logger/logger.h"
#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "libks/settings/mediasettings.h"
#include "models/glue/facade.h"
#include "phone/core/iaudiooutputdevice.h"
#include "phone/core/iplayer.h"
#include "qmlapp/settings/settingtext.h"
#include "settings/profilesettings/chatsettings.h"
#include "settings/profilesettings/profilesettings.h"
#include "settings/profilesettings/soundsettings.h"

KS_LOG_CATEGORY("qmlapp.settings");

namespace QmlApp {

namespace {

const QString kNotifyTestSound = QStringLiteral(":/sounds/notify.wav");
const QString kNotifyEmailKey = QStringLiteral("Email");
const QString kNotifyEmailTypeKey = QStringLiteral("EmailNotificationType");

// Picks the object that holds a key. Any number other than Sound or Chat, such as the -1 used for
// system notifications, gives the profile itself, which is a section too. Null only comes from a
// null profile or a null subsection.
SettingsSection *notificationSection(ProfileSettings *profile, int section)
{
    if (!profile)
        return nullptr;
    if (section == ProfileSettings::Sound)
        return profile->sound();
    if (section == ProfileSettings::Chat)
        return profile->chat();
    return profile;
}

} // namespace

// Does not call attach(), which reads the context; for an object made by QML that happens in
// beginWithContext.
NotificationsPageHandler::NotificationsPageHandler(QObject *parent)
    : QObject(parent)
{
}

void NotificationsPageHandler::beginWithContext(const ClientContext *context)
{
    m_context = context;
    attach();
}

NotificationsPageHandler::NotificationsPageHandler(const ClientContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    attach();
}

void NotificationsPageHandler::attach()
{
    // start() on a running single-shot timer begins the delay again, so a burst of valid edits
    // ends in one sendToServer call after the last of them.
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(kSaveDelayMs);
    connect(&m_saveTimer, &QTimer::timeout, this, &NotificationsPageHandler::sendToServer);
    if (Glue::Facade *facade = m_context->facade()) {
        connect(facade, &Glue::Facade::userChanged, this, &NotificationsPageHandler::cancelChanges);
        connect(
            facade, &Glue::Facade::unregistered, this, &NotificationsPageHandler::cancelChanges);
    }
    // The service's values arrive as committed changes of the profile's copy.
    if (ProfileSettings *profile = m_context->profile()) {
        connect(profile, &ProfileSettings::emailChanged, this, [this] {
            emit emailChanged();
            emit errorsChanged();
            clearEmailError();
        });
        connect(profile, &ProfileSettings::emailNotificationTypeChanged, this, [this] {
            emit emailNotificationPeriodIndexChanged();
            emit errorsChanged();
            clearEmailError();
        });
    }
}

// Releases the player directly instead of through stopTestSound, so no change signals are emitted
// during destruction.
NotificationsPageHandler::~NotificationsPageHandler()
{
    m_player.reset();
}

// The caller need not know where a key lives: sound, chat and the profile root are asked in that
// order, and the first valid value wins. A key found nowhere, or a missing profile, reads as
// false.
bool NotificationsPageHandler::readBool(const QString &key) const
{
    ProfileSettings *profile = m_context->profile();
    if (!profile)
        return false;
    // The casts are needed: a braced list in a range-for must have one element type, and these
    // three pointers differ.
    for (SettingsSection *section : { static_cast<SettingsSection *>(profile->sound()),
             static_cast<SettingsSection *>(profile->chat()),
             static_cast<SettingsSection *>(profile) }) {
        const QVariant value = section->propertyValue(key);
        if (value.isValid())
            return value.toBool();
    }
    return false;
}

// The section must be one where readBool finds the key, because the comparison with the old value
// goes through readBool. An unchanged value leads to neither a commit nor a signal.
void NotificationsPageHandler::writeSwitch(
    const QString &key, bool on, int section, void (NotificationsPageHandler::*changed)())
{
    ProfileSettings *profile = m_context->profile();
    if (!profile || readBool(key) == on)
        return;
    notificationSection(profile, section)->setValue(key, on);
    // Sound and Chat commit their own section only, which leaves a pending e-mail edit at the root
    // untouched.
    if (section == ProfileSettings::Sound || section == ProfileSettings::Chat)
        profile->commitSection(static_cast<ProfileSettings::SettingsType>(section));
    else
        profile->commit();
    // Emitted after the commit, so a listener that reads the getter sees the stored state.
    emit(this->*changed)();
}

bool NotificationsPageHandler::soundNotification() const
{
    return readBool(QStringLiteral("NotifyIncomingMessage"));
}

void NotificationsPageHandler::setSoundNotification(bool on)
{
    writeSwitch(QStringLiteral("NotifyIncomingMessage"), on, ProfileSettings::Sound,
        &NotificationsPageHandler::soundNotificationChanged);
}

bool NotificationsPageHandler::privateChats() const
{
    return readBool(QStringLiteral("PrivateNotice"));
}

void NotificationsPageHandler::setPrivateChats(bool on)
{
    writeSwitch(QStringLiteral("PrivateNotice"), on, ProfileSettings::Chat,
        &NotificationsPageHandler::privateChatsChanged);
}

bool NotificationsPageHandler::groups() const
{
    return readBool(QStringLiteral("GroupNotice"));
}

void NotificationsPageHandler::setGroups(bool on)
{
    writeSwitch(QStringLiteral("GroupNotice"), on, ProfileSettings::Chat,
        &NotificationsPageHandler::groupsChanged);
}

bool NotificationsPageHandler::channels() const
{
    return readBool(QStringLiteral("ChannelNotice"));
}

void NotificationsPageHandler::setChannels(bool on)
{
    writeSwitch(QStringLiteral("ChannelNotice"), on, ProfileSettings::Chat,
        &NotificationsPageHandler::channelsChanged);
}

bool NotificationsPageHandler::systemNotifications() const
{
    return readBool(QStringLiteral("UseSystemNotifications"));
}

void NotificationsPageHandler::setSystemNotifications(bool on)
{
    // The root key: its commit writes every pending change of the profile.
    writeSwitch(QStringLiteral("UseSystemNotifications"), on, -1,
        &NotificationsPageHandler::systemNotificationsChanged);
}

bool NotificationsPageHandler::systemNotificationsAvailable() const
{
    return m_context->systemNotificationsAvailable();
}

QString NotificationsPageHandler::email() const
{
    return settingAsString(m_context->profile(), kNotifyEmailKey);
}

// The address from the chat profile, empty without a session or profile. It is a hint only:
// validation looks at email(), so an empty setting stays invalid while notifications are on, even
// if a placeholder is shown.
QString NotificationsPageHandler::emailPlaceholder() const
{
    const ks::chat::ISessionPtr session = m_context->chatSession();
    const ks::chat::IProfilePtr profile = session ? session->GetProfile() : nullptr;
    return profile ? profile->GetEmail() : QString();
}

EmailNotificationPeriod::Value NotificationsPageHandler::toPeriod(
    ::settings::EmailNotification stored)
{
    // The stored value is cast from a plain integer and may match no enumerator. The switch has no
    // default, so such a value falls through to the log line and becomes EveryDay.
    switch (stored) {
    case ::settings::EmailNotification::TurnOff:
        return EmailNotificationPeriod::TurnOff;
    case ::settings::EmailNotification::EveryDay:
        return EmailNotificationPeriod::EveryDay;
    case ::settings::EmailNotification::EveryThreeDays:
        return EmailNotificationPeriod::EveryThreeDays;
    case ::settings::EmailNotification::EveryWeek:
        return EmailNotificationPeriod::EveryWeek;
    }
    LOG_DEBUG() << "ERROR "
                << "toEmailNotificationPeriod settings::EmailNotification " << int(stored)
                << " does not exist. Returning EveryDay";
    return EmailNotificationPeriod::EveryDay;
}

::settings::EmailNotification NotificationsPageHandler::fromPeriod(
    EmailNotificationPeriod::Value period)
{
    switch (period) {
    case EmailNotificationPeriod::TurnOff:
        return ::settings::EmailNotification::TurnOff;
    case EmailNotificationPeriod::EveryDay:
        return ::settings::EmailNotification::EveryDay;
    case EmailNotificationPeriod::EveryThreeDays:
        return ::settings::EmailNotification::EveryThreeDays;
    case EmailNotificationPeriod::EveryWeek:
        return ::settings::EmailNotification::EveryWeek;
    }
    LOG_DEBUG() << "ERROR "
                << "fromEmailNotificationPeriod EmailNotificationPeriod " << int(period)
                << " does not exist. Returning EveryDay";
    return ::settings::EmailNotification::EveryDay;
}

EmailNotificationPeriod::Value NotificationsPageHandler::emailNotificationPeriodIndex() const
{
    // Without a profile the period is TurnOff, which also makes emailSettingsValid() true.
    ProfileSettings *profile = m_context->profile();
    if (!profile)
        return EmailNotificationPeriod::TurnOff;
    return toPeriod(static_cast<::settings::EmailNotification>(
        profile->propertyValue(kNotifyEmailTypeKey).toInt()));
}

bool NotificationsPageHandler::isValidEmail(const QString &email)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z0-9._%$&+,:;=?@#|'<>.^*()%!-]+@[A-Za-z0-9._%$&+,:;=?@#|'<>.^*()%!-]"
                       "+\\.[A-Za-z0-9]{2,}$"));
    return !email.isEmpty() && pattern.match(email).hasMatch();
}

// With the period at TurnOff the address is not checked, so even an empty one may be saved.
bool NotificationsPageHandler::emailSettingsValid() const
{
    return emailNotificationPeriodIndex() == EmailNotificationPeriod::TurnOff ||
        isValidEmail(email());
}

void NotificationsPageHandler::commitWhenValid()
{
    if (emailSettingsValid()) {
        if (ProfileSettings *profile = m_context->profile())
            profile->commit();
        m_saveTimer.start();
    }
    emit errorsChanged();
}

// Lowers the shown error after an edit, a rollback or a value from the service; evaluateErrors can
// raise it again.
void NotificationsPageHandler::clearEmailError()
{
    if (!m_emailError)
        return;
    m_emailError = false;
    emit emailErrorChanged();
}

void NotificationsPageHandler::setEmail(const QString &value)
{
    ProfileSettings *profile = m_context->profile();
    if (!profile || value == email())
        return;
    profile->setValue(kNotifyEmailKey, value);
    commitWhenValid();
    emit emailChanged();
    clearEmailError();
}

void NotificationsPageHandler::setEmailNotificationPeriodIndex(
    EmailNotificationPeriod::Value period)
{
    ProfileSettings *profile = m_context->profile();
    if (!profile || period == emailNotificationPeriodIndex())
        return;
    // The integer stored is that of the settings enum, not of the one QML uses. Converting through
    // fromPeriod keeps the two numberings independent.
    profile->setValue(kNotifyEmailTypeKey, static_cast<int>(fromPeriod(period)));
    commitWhenValid();
    emit emailNotificationPeriodIndexChanged();
    clearEmailError();
}

// Raises or lowers the error flag to match the current validity. Edits only ever clear the flag,
// so an invalid address is not flagged through it until this is called.
void NotificationsPageHandler::evaluateErrors()
{
    const bool invalid = !emailSettingsValid();
    if (invalid == m_emailError)
        return;
    m_emailError = invalid;
    emit emailErrorChanged();
}

// Only the e-mail fields are announced: the switches commit as soon as they are set and have
// nothing pending here.
void NotificationsPageHandler::cancelChanges()
{
    if (ProfileSettings *profile = m_context->profile())
        profile->rollback();
    emit emailNotificationPeriodIndexChanged();
    emit emailChanged();
    emit errorsChanged();
    clearEmailError();
}

// No result is returned: new values show up through the profile signals connected in attach().
void NotificationsPageHandler::getEmailSettings()
{
    m_context->fetchEmailSettings();
}

void NotificationsPageHandler::sendToServer()
{
    m_context->sendEmailSettings();
}

bool NotificationsPageHandler::playPreview(const QString &path)
{
    // Ends a running preview first, so two never sound together and both playing flags are down
    // before the new attempt.
    stopTestSound();
    ks::settings::MediaSettings *media = m_context->media();
    // The dynamic cast gives null when the ringtone device is not an output device; that case is
    // handled like a missing one.
    const auto speaker = media ? media->audioDevice(::settings::AudioDeviceType::RingtoneSpeaker)
                                     .dynamicCast<ks::phone::IAudioOutputDevice>()
                               : nullptr;
    if (!speaker) {
        LOG_DEBUG() << "ERROR: Speaker cannot be null.";
        return false;
    }
    m_player = speaker->CreatePlayer();
    if (!m_player) {
        LOG_DEBUG() << "ERROR: Cannot create player.";
        return false;
    }
    m_previewPath = path;
    // Zero means started. On failure the player and the path are dropped again, and the false
    // result makes the caller leave its playing flag down.
    if (m_player->Start(path, nullptr) != 0) {
        LOG_DEBUG() << "ERROR: Cannot start playing.";
        m_player.reset();
        m_previewPath.clear();
        return false;
    }
    // When the sound ends by itself it takes the same path as a manual stop, which lowers the
    // flag.
    connect(m_player.get(), &ks::phone::IPlayer::playFinished, this,
        &NotificationsPageHandler::stopTestSound);
    return true;
}

void NotificationsPageHandler::setTestSoundPlaying(bool playing)
{
    if (m_testSoundPlaying == playing)
        return;
    m_testSoundPlaying = playing;
    emit testSoundPlayingChanged();
}

void NotificationsPageHandler::setRingtoneSoundPlaying(bool playing)
{
    if (m_ringtoneSoundPlaying == playing)
        return;
    m_ringtoneSoundPlaying = playing;
    emit ringtoneSoundPlayingChanged();
}

void NotificationsPageHandler::testSoundNotification()
{
    // The button is a toggle: a second press during the test sound stops it. If a ringtone is
    // playing instead, the flag is false and the test sound takes over.
    if (m_testSoundPlaying && m_previewPath == kNotifyTestSound) {
        stopTestSound();
        return;
    }
    // The argument is evaluated first, so the flag lowered inside playPreview is raised
    // afterwards, and only on success.
    setTestSoundPlaying(playPreview(kNotifyTestSound));
}

void NotificationsPageHandler::playRingtone(const QString &ringtone)
{
    // The same ringtone again stops it; another one replaces it. Going from one ringtone to
    // another, the flag drops to false and then returns to true, so listeners get two signals.
    if (m_ringtoneSoundPlaying && m_previewPath == ringtone) {
        stopTestSound();
        return;
    }
    setRingtoneSoundPlaying(playPreview(ringtone));
}

// May be called with nothing playing. The remembered path is left as it is, which does no harm
// because it is compared only while a playing flag is set.
void NotificationsPageHandler::stopTestSound()
{
    setRingtoneSoundPlaying(false);
    setTestSoundPlaying(false);
    if (m_player) {
        // Disconnected before release, so a finish signal sent while the player shuts down cannot
        // come back into this method.
        disconnect(m_player.get(), nullptr, this, nullptr);
        m_player.reset();
    }
}

void NotificationsPageHandler::testNotification()
{
    m_context->notify(ClientContext::Notice::Message, tr("Тестовое уведомление"),
        tr("Так будет выглядеть текст уведомления"));
}

// Makes bindings read every getter again; it neither loads nor changes a setting.
void NotificationsPageHandler::refreshData()
{
    emit soundNotificationChanged();
    emit privateChatsChanged();
    emit groupsChanged();
    emit channelsChanged();
    emit systemNotificationsChanged();
    emit systemNotificationsAvailableChanged();
    emit emailChanged();
    emit emailPlaceholderChanged();
    emit emailNotificationPeriodIndexChanged();
    emit errorsChanged();
    emit emailErrorChanged();
    emit testSoundPlayingChanged();
    emit ringtoneSoundPlayingChanged();
}

} // namespace QmlApp
