/*
 * Decides whether the promotional banners show and opens the pages they lead to. The client is
 * reached through the functions in m_sources, which are either passed to the constructor or bound
 * to a context by ServiceSources(). Personal-account links go through resolver(), whose
 * urlResolved signal ends in openInBrowser(); the other links go there directly, so each address
 * meets the same scheme check. The SMS banner follows a stored counter and two permissions, while
 * the call-record banner lives only in this object.
 */
#include "qmlapp/services/promotions.h"

#include "common/logger/logger.h"
#include "kschat/ipermissions.h"
#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "libks/gui/history/base/utils/profilehelpers.h"
#include "libks/login/login.h"
#include "libks/webservices/weblinks.h"
#include "qmlapp/heldcontext.h"
#include "settings/profilesettings/profilesettings.h"
#include "vpbx/ipersonalaccounturlresolver.h"

KS_LOG_CATEGORY("qmlapp.promotions");

namespace QmlApp {

namespace {

// The operator's fixed pages outside the personal account.
const char kPromotionsSupportUrl[] = "https://www.kavro.example/support/solvek/";
const char kPromotionsMaxUrl[] = "https://max.ru/kavro_support_bot";
const char kPromotionsVkUrl[] = "https://vk.com/kavro";

// Null as long as the login, the chat session or the profile is absent. The chain is walked again
// on each call, so a later sign-in is noticed without rebinding the sources.
ks::chat::IProfilePtr PromotionsProfile(const HeldContext &context)
{
    const ks::login::Login *login = context->login();
    const auto session = login ? login->GetChatSession() : nullptr;
    return session ? session->GetProfile() : nullptr;
}

} // namespace

Promotions::Promotions(QObject *parent)
    : QObject(parent)
{
}

// Marking the object as attached keeps a later attachContext() from replacing the given sources.
// No login signals are connected on this path, so the banner is computed here once and then
// changes only through recalculatePromoVisibility().
Promotions::Promotions(Sources sources, QObject *parent)
    : QObject(parent)
    , m_sources(std::move(sources))
    , m_attached(true)
{
    onInitialized();
}

Promotions::~Promotions() = default;

Promotions::Sources Promotions::ServiceSources(const ClientContext *context)
{
    Sources sources;
    const HeldContext guard(context);
    sources.hasPermission = [guard](const QString &permission) {
        // No profile or no permission list counts as a refusal.
        const auto profile = PromotionsProfile(guard);
        const auto permissions = profile ? profile->GetPermissions() : nullptr;
        return permissions && permissions->HasPermission(permission, QString());
    };
    sources.productId = [guard] {
        const auto profile = PromotionsProfile(guard);
        return profile ? profile->GetProductId() : QString();
    };
    sources.profile = [guard] { return guard->profile(); };
    sources.makeResolver = [guard]() -> QSharedPointer<ks::vpbx::IPersonalAccountUrlResolver> {
        const ks::login::Login *login = guard->login();
        const auto session = login ? login->GetVpbxSession() : nullptr;
        return session ? guard->makeResolver(session) : nullptr;
    };
    sources.openUrl = [guard](const QUrl &url) { guard->openExternal(url); };
    sources.sendEvent = [guard](const QString &category, const QString &action) {
        guard->sendEvent(category, action);
    };
    return sources;
}

void Promotions::attachContext(const ClientContext *context)
{
    // Only the first context is followed; a second one would connect the login signals twice.
    if (!m_attached)
        follow(context);
}

void Promotions::follow(const ClientContext *context)
{
    m_attached = true;
    m_sources = ServiceSources(context);
    // Both signals recompute the banner, because the profile and the permissions it depends on
    // belong to the signed-in user.
    if (auto *login = context ? context->login() : nullptr) {
        connect(login, &ks::login::Login::chatRegistered, this, &Promotions::onInitialized);
        connect(login, &ks::login::Login::userChanged, this, &Promotions::onInitialized);
    }
    // A page made after the sign-in shows the banner the setting says at once.
    onInitialized();
}

bool Promotions::hasPermission(const QString &permission) const
{
    // A source left empty refuses. Calling an empty std::function would throw.
    return m_sources.hasPermission && m_sources.hasPermission(permission);
}

bool Promotions::hasAdditionalSettingsAccess() const
{
    return hasPermission(QStringLiteral("paid_services_access")) &&
        hasPermission(QStringLiteral("additional_settings"));
}

void Promotions::onInitialized()
{
    // The banner shows at exactly kSmsPromoShown: lower values are still counting and a higher one
    // means closed. The signal goes out even when the result is the same as before.
    ProfileSettings *profile = m_sources.profile ? m_sources.profile() : nullptr;
    m_showSmsPromo =
        profile && profile->promoSmsVisibility() == kSmsPromoShown && hasAdditionalSettingsAccess();
    emit showPromoChanged();
}

// Starting from 0, three plain calls store 1, 2 and 3, and the third shows the banner. Further
// plain calls leave the 3 alone; a call with close set then stores 4 and hides it, after which
// nothing changes any more.
void Promotions::recalculatePromoVisibility(bool close)
{
    ProfileSettings *profile = m_sources.profile ? m_sources.profile() : nullptr;
    // Without both permissions the counter stands still, so a user who could not use the offer
    // does not advance towards it.
    if (!profile || !hasAdditionalSettingsAccess())
        return;
    const int visibility = profile->promoSmsVisibility();
    if (visibility > kSmsPromoShown || (visibility == kSmsPromoShown && !close))
        return;
    profile->setPromoSmsVisibility(visibility + 1);
    // Only the named setting is committed.
    profile->commitSpecificSettings({ QStringLiteral("PromoSmsVisibility") });
    m_showSmsPromo = visibility + 1 == kSmsPromoShown;
    emit showPromoChanged();
}

ks::vpbx::IPersonalAccountUrlResolver *Promotions::resolver()
{
    // Created on first need and then kept, so urlResolved is connected once. While the source
    // returns null, each call tries again, which lets links start working after the sign-in.
    if (!m_resolver && m_sources.makeResolver) {
        m_resolver = m_sources.makeResolver();
        if (m_resolver)
            connect(m_resolver.data(), &ks::vpbx::IPersonalAccountUrlResolver::urlResolved, this,
                [this](const QUrl &url, bool isFallback) {
                    // A resolved link carries a sign-in ticket: it goes out only over TLS.
                    if (!isFallback && url.scheme() != QLatin1String("https")) {
                        LOG_WARN() << "Refused a personal-account link that is not https";
                        return;
                    }
                    // A fallback address may still be plain http; openInBrowser() has the last
                    // word on it.
                    openInBrowser(url);
                });
    }
    return m_resolver.data();
}

void Promotions::openPersonalAccount(const QString &target, const QString &fallback)
{
    if (auto *held = resolver()) {
        // The addresses must be set before resolving starts. The browser opens later, from the
        // urlResolved handler in resolver().
        held->SetUrls(QUrl(target), QUrl(fallback));
        held->ResolveUrl();
    }
}

void Promotions::openInBrowser(const QUrl &url) const
{
    const QString scheme = url.scheme();
    // QUrl stores the scheme in lower case, so these comparisons also accept one typed in
    // capitals. Only the scheme is logged, not the whole link.
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        LOG_WARN() << "Refused to open a promotion link of scheme" << scheme;
        return;
    }
    if (m_sources.openUrl)
        m_sources.openUrl(url);
}

void Promotions::sendEvent(const QString &category, const QString &action) const
{
    if (m_sources.sendEvent)
        m_sources.sendEvent(category, action);
}

void Promotions::activateSmsPromoLink(const QString &link)
{
    // With a resolver the given link serves as the fallback. Otherwise fromUserInput() completes a
    // link without a scheme to http, which openInBrowser() would refuse if left bare.
    if (resolver())
        openPersonalAccount(ks::links::AdditionalSettingsSmsUrl(), link);
    else
        openInBrowser(QUrl::fromUserInput(link));
}

void Promotions::activateConferenceLink()
{
    // There is no fallback page here, so without a resolver the click does nothing.
    if (resolver())
        openPersonalAccount(ks::links::ConferenceRoomsUrl(), QString());
}

void Promotions::activateConferenceProductLink()
{
    openInBrowser(QUrl(ks::links::ConferenceRoomsProductUrl()));
}

void Promotions::activateAutoAttendantLink()
{
    if (resolver())
        openPersonalAccount(ks::links::PersonalAccountMembersUrl(), QString());
}

void Promotions::activateAddProfileLink()
{
    // Leaving early also keeps the event from being sent for a page that was not requested.
    if (!resolver())
        return;
    openPersonalAccount(ks::links::PersonalAccountMembersUrl(), ks::links::MembersPageUrl());
    sendEvent(QStringLiteral("promo"), QStringLiteral("add_profile"));
}

void Promotions::activateCallRecordPromoLink()
{
    // A user who may manage recording goes to the settings, with the product page as fallback.
    // Others get the product page directly, and only that route sends the event.
    if (hasPermission(QStringLiteral("paid_services_access")) &&
        hasPermission(QStringLiteral("recording_settings_manage"))) {
        if (resolver())
            openPersonalAccount(
                ks::links::CallRecordingSettingsUrl(), ks::links::CallRecordingProductUrl());
        return;
    }
    openInBrowser(QUrl(ks::links::CallRecordingProductUrl()));
    sendEvent(QStringLiteral("promo"), QStringLiteral("record_history"));
}

void Promotions::closeCallRecordPromo()
{
    // Closing is not stored, so a new object shows the banner again.
    if (!m_showCallRecordPromo)
        return;
    m_showCallRecordPromo = false;
    emit showCallRecordPromoChanged();
}

void Promotions::activateAddNumberPromo()
{
    const bool held = resolver() != nullptr;
    // The id stays empty without the permission or the source, and an empty id selects the browser
    // route below. BuyNumberUrl() receives it in either case.
    const QString productId =
        hasPermission(QStringLiteral("line_numbers_can_bye")) && m_sources.productId
        ? m_sources.productId()
        : QString();
    const QString url = ks::links::BuyNumberUrl(productId);
    if (held && !productId.isEmpty()) {
        openPersonalAccount(url, ks::links::NumbersShopUrl());
        return;
    }
    openInBrowser(QUrl(url));
    sendEvent(QStringLiteral("promo"), QStringLiteral("buy_number"));
}

void Promotions::activateSupportLink()
{
    // The fixed pages need no sign-in and therefore bypass the resolver; the Latin-1 conversion
    // suits their plain ASCII text.
    openInBrowser(QUrl(QString::fromLatin1(kPromotionsSupportUrl)));
}

void Promotions::activateMaxLink()
{
    openInBrowser(QUrl(QString::fromLatin1(kPromotionsMaxUrl)));
}

void Promotions::activateVkLink()
{
    openInBrowser(QUrl(QString::fromLatin1(kPromotionsVkUrl)));
}

void Promotions::downloadKsFromGooglePlay()
{
    openInBrowser(QUrl(ks::links::GooglePlayUrl()));
}

void Promotions::downloadKsFromAppStore()
{
    openInBrowser(QUrl(ks::links::AppStoreUrl()));
}

} // namespace QmlApp
