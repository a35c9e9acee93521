/*
 * Keeps the shown amount, currency and two access flags in step with the chat profile's balance
 * object, and opens the top-up page. Attach() takes the login once and wires its signals; init()
 * then listens to the profile for a new balance object, and setBalanceData() listens to that
 * object for new amounts. Both routes lead to onBalanceDataChanged(), which formats the values and
 * hands them to Show(). Topping up is a separate path: a resolver supplies the address when there
 * is a virtual-PBX session, otherwise a fixed one is opened.
 */
#include "qmlapp/services/balancemanager.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>

#include "common/logger/logger.h"
#include "kschat/ibalance.h"
#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "libks/login/login.h"
#include "libks/login/loginutils.h"
#include "libks/webservices/weblinks.h"
#include "vpbx/ipersonalaccounturlresolver.h"

KS_LOG_CATEGORY("qmlapp.balance");

namespace QmlApp {

namespace {

const QChar NoBreakSpace(0x00A0);

ks::chat::IProfilePtr ProfileOf(const ks::login::Login *login)
{
    // Asked for anew each time, since the login object can exist before its chat session does.
    const ks::chat::ISessionPtr session = login ? login->GetChatSession() : nullptr;
    return session ? session->GetProfile() : nullptr;
}

} // namespace

BalanceManager::BalanceManager(QObject *parent)
    : QObject(parent)
{
}

BalanceManager::BalanceManager(const ClientContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    Attach();
}

BalanceManager::~BalanceManager() = default;

void BalanceManager::attachContext(const ClientContext *context)
{
    if (!m_context.held())
        m_context = context;
    Attach();
}

void BalanceManager::Attach()
{
    // Not yet attached without a real client, so that the engine's context still can be.
    if (m_attached || !m_context.held())
        return;
    // Set before the connections are made, so a repeated attachContext() cannot double them.
    m_attached = true;
    m_login = m_context->login();
    if (ks::login::Login *login = m_login) {
        using ks::login::Login;
        connect(login, &Login::ready, this, &BalanceManager::init);
        connect(login, &Login::authorized, this, &BalanceManager::refreshBalance);
        connect(login, &Login::registered, this, &BalanceManager::onRegistered);
        connect(login, &Login::unregistering, this, &BalanceManager::onUnregistered);
        connect(login, &Login::unregistered, this, &BalanceManager::onUnregistered);
        connect(login, &Login::userChanged, this, &BalanceManager::onUserChanged);
    }
    // The login may have sent ready before this object was attached, so init() is also called
    // directly; without a profile it does nothing.
    init();
}

QString BalanceManager::FormatBalanceAmount(const QString &number)
{
    // Example: "-1234567.50" has its point at 8, so spaces go in at 5 and then at 2, giving "-1
    // 234 567.50". Working from right to left keeps the smaller positions valid after each
    // insertion. In "-123.00" position 1 follows the sign, not a digit, and gets no space.
    QString text = number;
    // Without a decimal separator the groups count from the end of the text.
    int separator = text.indexOf(QRegularExpression(QStringLiteral("[.,]")));
    if (separator < 0)
        separator = text.size();
    // Stepping leftwards by three from the separator: a space goes before each group that has
    // a digit in front of it (so a sign stays with its number).
    for (int at = separator - 3; at > 0; at -= 3)
        if (text.at(at - 1).isDigit())
            text.insert(at, NoBreakSpace);
    return text;
}

QString BalanceManager::GetCurrencySymbol(const QString &code)
{
    static const QHash<QString, QString> signs {
        { QStringLiteral("RUB"), QStringLiteral("₽") },
        { QStringLiteral("USD"), QStringLiteral("$") },
        { QStringLiteral("EUR"), QStringLiteral("€") },
        { QStringLiteral("UAH"), QStringLiteral("₴") },
        { QStringLiteral("JPY"), QStringLiteral("¥") },
        { QStringLiteral("KZT"), QStringLiteral("₸") },
        { QStringLiteral("HUF"), QStringLiteral("ƒ") },
        { QStringLiteral("GBP"), QStringLiteral("£") },
        { QStringLiteral("ILS"), QStringLiteral("₪") },
        { QStringLiteral("CNY"), QStringLiteral("¥") },
    };
    const QString key = code.isEmpty() ? QStringLiteral("RUB") : code;
    return signs.value(key, key);
}

void BalanceManager::init()
{
    const ks::chat::IProfilePtr profile = ProfileOf(m_login.data());
    if (!profile)
        return;
    // init() runs again on each ready signal; dropping the earlier connection first keeps one
    // balance change from calling the slot several times.
    disconnect(profile.data(), nullptr, this, nullptr);
    connect(profile.data(), &ks::chat::IProfile::balanceChanged, this,
        &BalanceManager::onBalanceChanged);
}

void BalanceManager::refreshBalance()
{
    const ks::chat::IProfilePtr profile = ProfileOf(m_login.data());
    // Only a raw pointer is handed on. The member that stores it is a QPointer, so it does not
    // keep the balance alive and turns null when the object is destroyed.
    setBalanceData(profile ? profile->GetBalance().data() : nullptr);
}

void BalanceManager::onBalanceChanged()
{
    refreshBalance();
}

void BalanceManager::onRegistered()
{
    refreshBalance();
}

void BalanceManager::setBalanceData(ks::chat::IBalance *balance)
{
    // The same object returns at once, so its changed signal is connected a single time.
    if (balance == m_balanceObject)
        return;
    if (m_balanceObject)
        disconnect(m_balanceObject, nullptr, this, nullptr);
    m_balanceObject = balance;
    if (balance)
        connect(balance, &ks::chat::IBalance::changed, this, &BalanceManager::onBalanceDataChanged);
    // Called directly because a new object may already hold an amount, and because a null one has
    // to blank the display.
    onBalanceDataChanged();
}

void BalanceManager::onBalanceDataChanged()
{
    // The other values depend on this one: with no balance object, or one that has no balance,
    // both flags become false and both texts empty, whatever the user's rights are.
    const bool valid = m_balanceObject && m_balanceObject->HasBalance();
    const ks::login::Login *login = m_login.data();
    const bool view = valid && ks::login::IsBalanceViewAllowed(login);
    const bool replenish = valid && ks::login::IsBalanceReplenishmentAllowed(login);
    // The 'f' format with two decimals writes a point in every locale: 1234.5 becomes "1234.50"
    // and is then grouped as "1 234.50".
    const QString balance = valid
        ? FormatBalanceAmount(QString::number(m_balanceObject->GetAmount(), 'f', 2))
        : QString();
    const QString currency = valid ? GetCurrencySymbol(m_balanceObject->GetCurrency()) : QString();
    Show(view, replenish, balance, currency);
}

void BalanceManager::SetFlags(bool view, bool replenish)
{
    // The field is stored before the signal goes out, so a handler that reads the property gets
    // the new value. An unchanged flag sends nothing.
    if (view != m_viewAvailable) {
        m_viewAvailable = view;
        emit balanceViewAvailableChanged();
    }
    if (replenish != m_replenishAvailable) {
        m_replenishAvailable = replenish;
        emit balanceReplenishAvailableChanged();
    }
}

void BalanceManager::Show(
    bool view, bool replenish, const QString &balance, const QString &currency)
{
    SetFlags(view, replenish);
    // Amount and currency are stored and announced one after the other, so a handler of
    // balanceChanged can still read the previous currency.
    if (balance != m_balance) {
        m_balance = balance;
        emit balanceChanged();
    }
    if (currency != m_currency) {
        m_currency = currency;
        emit currencyChanged();
    }
}

void BalanceManager::onUserChanged()
{
    const ks::login::Login *login = m_login.data();
    // Only the rights are read again here; amount and currency are left as they are.
    SetFlags(
        ks::login::IsBalanceViewAllowed(login), ks::login::IsBalanceReplenishmentAllowed(login));
}

void BalanceManager::onUnregistered()
{
    // Connected to both unregistering and unregistered; the second of the two finds the text
    // already empty and emits nothing.
    if (m_balance.isEmpty())
        return;
    m_balance.clear();
    emit balanceChanged();
}

void BalanceManager::initUrlResolver()
{
    ks::login::Login *login = m_login.data();
    const auto session = login ? login->GetVpbxSession() : nullptr;
    // The resolver is made once and kept. If the session was missing or none could be made, the
    // next top-up tries again.
    if (m_resolver || !session)
        return;
    m_resolver = m_context->makeResolver(session);
    if (!m_resolver)
        return;
    // Connected before ResolveUrl() can be called, so even an immediate answer is received.
    connect(m_resolver.data(), &ks::vpbx::IPersonalAccountUrlResolver::urlResolved, this,
        [this](const QUrl &url, bool) { onPersonalAccountUrlResolved(url); });
    m_resolver->SetUrls(
        QUrl(ks::links::RechargesRedirectUrl()), QUrl(ks::links::BalanceRechargeUrl()));
}

void BalanceManager::replenishAccount()
{
    initUrlResolver();
    if (m_resolver) {
        // The page opens later, when the resolver answers; returning here keeps the fixed address
        // from opening as well.
        m_resolver->ResolveUrl();
        return;
    }
    Open(QUrl(ks::links::BalanceRechargeUrl()));
}

void BalanceManager::Open(const QUrl &url)
{
    // Both routes end here, so one event is sent for each page opened.
    m_context->openUrl(url);
    m_context->sendEvent(QStringLiteral("promo"), QStringLiteral("top_up_balance"));
}

void BalanceManager::onPersonalAccountUrlResolved(const QUrl &url)
{
    Open(url);
}

} // namespace QmlApp
