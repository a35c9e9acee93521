/*
 * Serves the Support page: it follows the links in the answers, places test calls, sends reports,
 * clears data and shows the ticket feature only while the profile has it. attach() fills a table
 * from link text to action, and handleAnswerLink() looks links up there, so a link without an
 * entry does nothing. Calls leave through the makeCall signal, which the handler connects to its
 * own context. The feature flag follows the chat profile from chat registration until the facade
 * reports unregistered.
 */
#include "qmlapp/settings/supportpagehandler.h"

#include <QtCore/QUrl>

#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "models/glue/facade.h"

namespace QmlApp {

namespace {

// Deployment values: the operator's support desk, its site's articles and the test centre.
const char kSupportEmail[] = "support@kavro.example";
// Must end with a slash, because attach() appends an article's path to it directly.
const char kSupportSite[] = "https://www.kavro.example/support/";
const char kHotlineNumber[] = "88005550100";
const char kTestCentreNumber[] = "99999";

// A test-centre city; the number is both what is dialled and the link that dials it.
struct City
{
    const char *name;
    const char *number;
};

// The names hold non-ASCII text and must be read as UTF-8; the numbers are plain ASCII.
const City kTestCentreCities[] = {
    { "Москва", "74950000900" },
    { "Екатеринбург", "73430000900" },
    { "Казань", "78430000900" },
    { "Нижний Новгород", "78310000900" },
    { "Ростов-на-Дону", "78630000900" },
    { "Самара", "78460000900" },
    { "Санкт-Петербург", "78120000900" },
    { "Челябинск", "73510000900" },
};

// The key is the link as the answers write it, the path its place under the support site.
struct Article
{
    const char *key;
    const char *path;
};

const Article kArticles[] = {
    { "bad_conn_instruction", "poor-audibility/" },
    { "settings_sip_phone", "sip-phones/" },
    { "settings_sip_program", "softphones/" },
    { "network_settings", "firewall/" },
    { "protection_from_spam", "unwanted-calls/" },
};

} // namespace

SupportPageHandler::SupportPageHandler(QObject *parent)
    : QObject(parent)
{
}

void SupportPageHandler::beginWithContext(const ClientContext *context)
{
    m_context = context;
    attach();
}

SupportPageHandler::SupportPageHandler(const ClientContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    attach();
}

void SupportPageHandler::attach()
{
    // Emitting makeCall is what places the call, so callNumber() and the number links only need to
    // emit it.
    connect(this, &SupportPageHandler::makeCall, this,
        [this](const QString &number, bool video) { m_context->makeCall(number, video); });

    for (const Article &article : kArticles) {
        const QString key = QString::fromLatin1(article.key);
        // The target is kept apart from the action because the link is a short key:
        // "settings_sip_phone" leads to the site address followed by "sip-phones/".
        m_linkTargets.insert(key, QString::fromLatin1(kSupportSite) + QLatin1String(article.path));
        m_linkActions.insert(key, [this](const QString &address) { openArticle(address); });
    }
    m_linkActions.insert(
        QStringLiteral("sound"), [this](const QString &) { emit goToSoundPage(); });
    m_linkActions.insert(
        supportEmail(), [this](const QString &address) { m_context->openMail(address); });
    // One action serves the test centre and all cities; the number arrives as the argument, and
    // video is off.
    const auto call = [this](const QString &number) { emit makeCall(number, false); };
    m_linkActions.insert(testCentreNumber(), call);
    for (const City &city : kTestCentreCities)
        m_linkActions.insert(QString::fromLatin1(city.number), call);

    // The chat may have registered before this page was made, in which case no signal would
    // follow, so the state is checked once here.
    if (m_context->isChatRegistered())
        initializeFeatures();
    if (Glue::Facade *facade = m_context->facade()) {
        connect(
            facade, &Glue::Facade::chatRegistered, this, &SupportPageHandler::initializeFeatures);
        connect(facade, &Glue::Facade::unregistered, this, &SupportPageHandler::resetFeatures);
    }
}

SupportPageHandler::~SupportPageHandler()
{
    // The subscribed callback captures this, so it has to be withdrawn before the handler goes
    // away.
    if (m_profile)
        m_profile->UnsubscribeFeatures(this);
}

void SupportPageHandler::setShowBpm(bool showBpm)
{
    if (m_showBpm == showBpm)
        return;
    m_showBpm = showBpm;
    emit showBpmChanged(m_showBpm);
}

QString SupportPageHandler::supportEmail()
{
    return QString::fromLatin1(kSupportEmail);
}

QString SupportPageHandler::hotlineNumber()
{
    return QString::fromLatin1(kHotlineNumber);
}

QString SupportPageHandler::testCentreNumber()
{
    return QString::fromLatin1(kTestCentreNumber);
}

// Gives QML a list of maps with the keys "city" and "number", in table order.
QVariantList SupportPageHandler::testCentreCities()
{
    QVariantList cities;
    for (const City &city : kTestCentreCities)
        cities.append(QVariantMap { { QStringLiteral("city"), QString::fromUtf8(city.name) },
            { QStringLiteral("number"), QString::fromLatin1(city.number) } });
    return cities;
}

void SupportPageHandler::clearData()
{
    // Sent first, since clearing the data also restarts the client.
    m_context->sendEvent(QStringLiteral("misc"), QStringLiteral("startClearData"));
    m_context->clearData();
}

void SupportPageHandler::callNumber(const QString &number)
{
    emit makeCall(number, false);
}

void SupportPageHandler::report(bool isCallProblem)
{
    m_context->sendReport(isCallProblem);
}

void SupportPageHandler::handleAnswerLink(const QString &link)
{
    // The match is exact. An action receives the link's target if it has one and otherwise the
    // link itself, so "99999" is dialled as written while an article key is replaced by its
    // address.
    const auto action = m_linkActions.constFind(link);
    // The answers carry only the listed links; anything else is not followed.
    if (action == m_linkActions.cend())
        return;
    (*action)(m_linkTargets.value(link, link));
}

void SupportPageHandler::openArticle(const QString &address)
{
    m_context->openUrl(QUrl(address));
}

void SupportPageHandler::initializeFeatures()
{
    // A profile already held means the subscription exists, so a repeated chatRegistered signal
    // does not subscribe twice.
    if (m_profile)
        return;
    const ks::chat::ISessionPtr session = m_context->chatSession();
    const ks::chat::IProfilePtr profile = session ? session->GetProfile() : nullptr;
    // Without a session or profile nothing is stored, so the next chatRegistered signal tries
    // again.
    if (!profile)
        return;
    m_profile = profile.data();
    // Sets the state as it is now; the subscription below brings later changes.
    setShowBpm(profile->HasFeature(ks::chat::IProfile::SupportTickets));
    profile->SubscribeFeatures(this, { ks::chat::IProfile::SupportTickets },
        [this](const ks::chat::IProfile::FeatureMap &features) {
            // A feature absent from the map counts as switched off.
            setShowBpm(features.value(ks::chat::IProfile::SupportTickets, false));
        });
}

void SupportPageHandler::resetFeatures()
{
    if (m_profile)
        m_profile->UnsubscribeFeatures(this);
    // Forgetting the profile lets initializeFeatures() subscribe again at the next chat
    // registration, possibly to another account's profile.
    m_profile.clear();
    setShowBpm(false);
}

} // namespace QmlApp
