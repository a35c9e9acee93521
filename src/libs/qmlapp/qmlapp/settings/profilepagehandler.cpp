/*
 * Answers the page's property reads from the chat profile and its PBX card, and turns presence and
 * avatar requests into calls on the session or the profile. attach() listens to the facade; its
 * signals run initialize(), which drops the old profile's connections, holds the new profile and
 * signals the properties. Later changes reach refresh(), emitAll() or onAvatarChanged(), and the
 * bindings read the getters again. Only the profile pointer and the avatar nonce are kept between
 * reads, so a getter must cope with a missing profile, card or session.
 */
#include "qmlapp/settings/profilepagehandler.h"

#include <QtCore/QUrl>
#include <QtCore/QUuid>

#include "common/logger/logger.h"
#include "common/tools/datewatcher.h"
#include "kschat/iavatar.h"
#include "kschat/idevicestatus.h"
#include "kschat/ipbxinfo.h"
#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "kschat/ivcard.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/gui/history/base/utils/formatting.h"
#include "models/glue/facade.h"
#include "models/glue/glues.h"
#include "models/glue/statusglue.h"
#include "settings/profilesettings/dialogsettings.h"
#include "settings/profilesettings/profilesettings.h"

KS_LOG_CATEGORY("qmlapp.settings");

namespace QmlApp {

namespace {

// These two codes are only read, in statusOfCode(); the codes sent to the session are the public
// ones from the header.
constexpr int kProfileOfflineCode = 1;
constexpr int kProfileAwayAlsoCode = 77;
// A device status not yet set by the service: no status, not an unknown one.
constexpr int kProfileUnsetCode = -1;

// Id128 gives 32 hex digits without braces or dashes, so the nonce fits as one path segment of the
// avatar URL.
QString newAvatarNonce()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

} // namespace

// Nothing is connected here, as there is no context yet; beginWithContext() assigns it and then
// runs attach().
ProfilePageHandler::ProfilePageHandler(QObject *parent)
    : QObject(parent)
    , m_avatarNonce(newAvatarNonce())
{
}

void ProfilePageHandler::beginWithContext(const ClientContext *context)
{
    m_context = context;
    attach();
}

ProfilePageHandler::ProfilePageHandler(const ClientContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_avatarNonce(newAvatarNonce())
{
    attach();
}

// Only makes connections: m_profile stays null, and the card getters return empty strings, until a
// facade signal or a direct call runs initialize(). m_context must be assigned before.
void ProfilePageHandler::attach()
{
    if (Glue::Facade *facade = m_context->facade()) {
        connect(facade, &Glue::Facade::initialized, this, &ProfilePageHandler::initialize);
        connect(facade, &Glue::Facade::userChanged, this, &ProfilePageHandler::initialize);
        connect(facade, &Glue::Facade::unregistered, this, &ProfilePageHandler::onSignedOut);
    }
    if (ProfileSettings *profile = m_context->profile())
        connect(profile->dialogs(), &DialogSettings::occupiedNoticeChanged, this,
            &ProfilePageHandler::showWarningDialogChanged);
    // The status menus' requests.
    Glue::Glues *glues = m_context->glues();
    // The member's address is taken only when glues exists, so a null glues gives a null glue and
    // no connections.
    if (Glue::StatusGlue *glue = glues ? &glues->status : nullptr) {
        // The menu sends a plain int; a value other than Online or Away is dropped by
        // changeStatus().
        connect(glue, &Glue::StatusGlue::changeStatus, this,
            [this](int status) { changeStatus(static_cast<ProfileStatus::Value>(status)); });
        connect(glue, &Glue::StatusGlue::changeOccupiedStatus, this,
            qOverload<int>(&ProfilePageHandler::changeOccupiedStatus));
        connect(glue, &Glue::StatusGlue::changeOccupiedStatusWithDate, this,
            qOverload<const QDateTime &>(&ProfilePageHandler::changeOccupiedStatus));
        connect(glue, &Glue::StatusGlue::showWarningDialog, this,
            &ProfilePageHandler::setShowWarningDialog);
    }
}

ProfilePageHandler::~ProfilePageHandler() = default;

// Walks from profile to card to PBX information and gives null at the first gap, which the getters
// below turn into an empty string.
QSharedPointer<ks::chat::IPBXInfo> ProfilePageHandler::pbxInfo() const
{
    const ks::chat::IVCardPtr card = m_profile ? m_profile->GetVCard() : nullptr;
    return card ? card->GetPbxInfo() : nullptr;
}

QString ProfilePageHandler::avatarToken() const
{
    const ks::chat::IAvatarPtr avatar = m_profile ? m_profile->GetAvatar(0) : nullptr;
    return avatar ? avatar->ID() : QString();
}

QString ProfilePageHandler::avatarId() const
{
    const QString token = avatarToken();
    // Without an avatar the whole URL is empty, rather than one with a blank id between the
    // slashes.
    if (token.isEmpty())
        return QString();
    return QStringLiteral("image://profileavatar/") + token + QLatin1Char('/') + m_avatarNonce;
}

QString ProfilePageHandler::fullName() const
{
    const auto pbx = pbxInfo();
    return pbx ? pbx->GetName() : QString();
}

QString ProfilePageHandler::initials() const
{
    const auto pbx = pbxInfo();
    return pbx ? ks::addressbook::GetInitials(pbx->GetName()) : QString();
}

QString ProfilePageHandler::jobAndCompany() const
{
    const auto pbx = pbxInfo();
    // trimmed() removes the joining space when one part is empty: "Engineer" and "" give
    // "Engineer", and two empty parts give "".
    return pbx ? (pbx->GetJobTitle() + QLatin1Char(' ') + pbx->GetDepartment()).trimmed()
               : QString();
}

QString ProfilePageHandler::email() const
{
    const auto pbx = pbxInfo();
    return pbx ? pbx->GetEmail() : QString();
}

QString ProfilePageHandler::innerNumber() const
{
    const auto pbx = pbxInfo();
    return pbx ? pbx->GetExtension() : QString();
}

QString ProfilePageHandler::currentSipId() const
{
    return m_context->sipAccount();
}

bool ProfilePageHandler::wasLaunchedMobileApp() const
{
    return m_profile && m_profile->IsMobileAppLaunched();
}

bool ProfilePageHandler::showWarningDialog() const
{
    ProfileSettings *profile = m_context->profile();
    // Without profile settings the notice counts as switched on.
    return profile ? profile->dialogs()->occupiedNotice() : true;
}

// Maps 3 to Online, 7 and 77 to Away, 8 to Occupied and 1 to Offline. Both -1 and an unknown code
// become Other, but only the unknown one is logged.
ProfileStatus::Value ProfilePageHandler::statusOfCode(int code)
{
    switch (code) {
    case kProfileOfflineCode:
        return ProfileStatus::Offline;
    case kOnlineCode:
        return ProfileStatus::Online;
    case kAwayCode:
    case kProfileAwayAlsoCode:
        return ProfileStatus::Away;
    case kOccupiedCode:
        return ProfileStatus::Occupied;
    case kProfileUnsetCode:
        return ProfileStatus::Other;
    default:
        LOG_DEBUG() << "ERROR: toProfileStatus unknown type " << code
                    << " returning ProfileStatus::Other";
        return ProfileStatus::Other;
    }
}

ProfileStatus::Value ProfilePageHandler::profileStatus() const
{
    // From the session at every read: the stored profile may be gone while the status is not.
    const ks::chat::ISessionPtr session = m_context->chatSession();
    const ks::chat::IProfilePtr profile = session ? session->GetProfile() : nullptr;
    const ks::chat::IDeviceStatusPtr status = profile ? profile->GetDeviceStatus() : nullptr;
    return status ? statusOfCode(status->GetStatus()) : ProfileStatus::Other;
}

QString ProfilePageHandler::occupiedCaption(const QDateTime &until, const QDate &today)
{
    if (until.isNull() || !until.isValid())
        return tr("Не беспокоить");
    // For an end at 18:30 the text is "18:30" today and "завтра 18:30" tomorrow; another day, a
    // past one included, gets the full date before the time.
    QString when;
    if (until.date() == today)
        when = until.toString(QStringLiteral("hh:mm"));
    else if (until.date() == today.addDays(1))
        when = tr("завтра") + QLatin1Char(' ') + until.toString(QStringLiteral("hh:mm"));
    else
        when = until.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    return tr("Не беспокоить до %1").arg(when);
}

QString ProfilePageHandler::occupiedTillTime() const
{
    const ks::chat::ISessionPtr session = m_context->chatSession();
    const ks::chat::IDeviceStatusPtr status =
        m_profile ? m_profile->GetDeviceStatus() : ks::chat::IDeviceStatusPtr();
    // The end moment is asked for only while the status is occupied. The null date passed here is
    // not used, as occupiedCaption() returns on the null end moment first.
    if (!session || !status || status->GetStatus() != kOccupiedCode)
        return occupiedCaption(QDateTime(), QDate());
    return occupiedCaption(session->GetOccupiedUntil(), tools::DateWatcher::CurrentDate());
}

// Some signals serve two properties: initials follows fullNameChanged, avatarToken follows
// avatarIdChanged and occupiedTillTime follows profileStatusChanged. A new property read from the
// profile needs its signal here, or its bindings stay stale when the profile is replaced.
void ProfilePageHandler::emitAll()
{
    emit profileStatusChanged();
    emit fullNameChanged();
    emit currentSipIdChanged();
    emit jobAndCompanyChanged();
    emit emailChanged();
    emit innerNumberChanged();
    emit showWarningDialogChanged();
    emit avatarIdChanged();
    emit wasLaunchedMobileAppChanged();
}

void ProfilePageHandler::releaseProfile()
{
    if (!m_profile)
        return;
    disconnect(m_profile.data(), nullptr, this, nullptr);
    // pbxInfo() goes through m_profile, so this has to come before the reset; afterwards the PBX
    // object could no longer be reached to disconnect it.
    if (const auto pbx = pbxInfo())
        disconnect(pbx.data(), nullptr, this, nullptr);
    m_profile.reset();
}

void ProfilePageHandler::initialize()
{
    const ks::chat::ISessionPtr session = m_context->chatSession();
    const ks::chat::IProfilePtr profile = session ? session->GetProfile() : nullptr;
    // Released before connecting: initialize() may run again for the same profile, and its
    // connections would otherwise double.
    releaseProfile();
    if (profile) {
        connect(profile.data(), &ks::chat::IProfile::changed, this, &ProfilePageHandler::refresh);
        const ks::chat::IVCardPtr card = profile->GetVCard();
        if (const auto pbx = card ? card->GetPbxInfo() : nullptr)
            connect(pbx.data(), &ks::chat::IPBXInfo::changed, this, &ProfilePageHandler::emitAll);
        // A failed or cancelled upload is handled like a change: the new nonce makes the page load
        // the avatar again.
        for (const auto signal :
            { &ks::chat::IProfile::avatarChanged, &ks::chat::IProfile::avatarUploadFailed,
                &ks::chat::IProfile::avatarUploadCancelled })
            connect(profile.data(), signal, this, &ProfilePageHandler::onAvatarChanged);
        // Set before refresh() and emitAll(), because the getters that their signals trigger read
        // m_profile.
        m_profile = profile;
    }
    m_avatarNonce = newAvatarNonce();
    refresh();
    if (session) {
        // The session may be the same one as at the last call, so its earlier connection to this
        // object is dropped before a new one is made.
        disconnect(session.data(), nullptr, this, nullptr);
        connect(session.data(), &ks::chat::ISession::statusChanged, this,
            &ProfilePageHandler::profileStatusChanged);
    }
    emitAll();
}

// After signalling, looks for the current SIP account in the card and calls checkSipList() only
// when it is not there. Without an account, a login or a card there is nothing to compare.
void ProfilePageHandler::refresh()
{
    emitAll();
    const QString sipId = currentSipId();
    const auto pbx = pbxInfo();
    if (sipId.isEmpty() || !m_context->isLoggedIn() || !pbx)
        return;
    const QString prefix = QStringLiteral("sip:");
    for (const QString &entry : pbx->GetSipIds()) {
        // The entry "sip:101" matches the account "101"; an entry without the prefix never
        // matches, and case counts.
        if (entry.startsWith(prefix) && entry.mid(prefix.size()) == sipId)
            return;
    }
    m_context->checkSipList(sipId);
}

void ProfilePageHandler::onAvatarChanged()
{
    // Renewed before the signal, since bindings read avatarId() as soon as it is emitted.
    m_avatarNonce = newAvatarNonce();
    emit avatarIdChanged();
}

void ProfilePageHandler::onSignedOut()
{
    // Released first, so that the signals from refresh() make the page read empty values; with no
    // card, refresh() then stops before the SIP check.
    releaseProfile();
    refresh();
}

void ProfilePageHandler::setAvatar(const QString &path)
{
    if (m_profile)
        m_profile->UploadAvatar(QUrl(path, QUrl::TolerantMode).toLocalFile());
}

void ProfilePageHandler::removeAvatar()
{
    if (m_profile && !avatarToken().isEmpty())
        m_profile->RemoveAvatar();
}

void ProfilePageHandler::changeStatus(ProfileStatus::Value status)
{
    int code = 0;
    if (status == ProfileStatus::Online)
        code = kOnlineCode;
    else if (status == ProfileStatus::Away)
        code = kAwayCode;
    else
        return; // do not disturb has its own calls
    const ks::chat::ISessionPtr session = m_context->chatSession();
    if (m_context->checkChatLogin() && session)
        session->SetStatus(code, 0, QString());
    // Emitted even when nothing was sent, so that bindings return to the status the session really
    // has.
    emit profileStatusChanged();
}

void ProfilePageHandler::setOccupiedFor(qint64 seconds)
{
    const ks::chat::ISessionPtr session = m_context->chatSession();
    if (m_context->checkChatLogin() && session)
        session->SetStatus(kOccupiedCode, seconds, QString());
}

void ProfilePageHandler::changeOccupiedStatus(int minutes)
{
    // Widened before multiplying, so a large minute count can't overflow int; 30 minutes become
    // 1800 seconds.
    setOccupiedFor(qint64(minutes) * 60);
    emit profileStatusChanged();
}

void ProfilePageHandler::changeOccupiedStatus(const QDateTime &time)
{
    if (!time.isValid())
        return;
    // The session takes a duration, not a moment, so the end is turned into seconds from now: 90
    // minutes ahead gives 5400. An end that is now or already past sends nothing.
    const qint64 seconds = ks::gui::history::ToCurrentTimeZone(QDateTime::currentDateTime())
                               .secsTo(ks::gui::history::ToCurrentTimeZone(time));
    if (seconds > 0)
        setOccupiedFor(seconds);
}

void ProfilePageHandler::setShowWarningDialog(bool show)
{
    ProfileSettings *profile = m_context->profile();
    // An unchanged value ends here, with no commit and no signal.
    if (!profile || show == profile->dialogs()->occupiedNotice())
        return;
    profile->dialogs()->setOccupiedNotice(show);
    profile->commitSection(ProfileSettings::Dialogs);
    emit showWarningDialogChanged();
}

} // namespace QmlApp
