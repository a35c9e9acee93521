/*
 * Takes the text of a command, has CallToCommand parse it, and either passes a product link to the
 * login service or emits a signal for a call, an SMS or a fax. While the login is not registered,
 * the text is kept in one pending slot guarded by a single-shot timer. ActivatePendingCommand has
 * to be called once the login registers; it sends the kept text through OnCallToCommand again.
 */
#include "libks/app/calltohandler.h"

#include <QtCore/QTimer>

#include "common/logger/logger.h"
#include "libks/app/calltocommand.h"
#include "libks/app/iloginservice.h"
#include "settings/appsettings/appsettings.h"

KS_LOG_CATEGORY("libks.app");

namespace ks::app {

namespace {

constexpr int PendingCommandTimeoutMs = 45000;

} // namespace

// The login and the settings may be null, as their uses here check for it. The timer has no
// parent; the handler owns it through the unique pointer.
CallToHandler::CallToHandler(ILoginService *login, AppSettings *appSettings, QObject *parent)
    : QObject(parent)
    , m_login(login)
    , m_appSettings(appSettings)
    , m_pendingTimer(std::make_unique<QTimer>())
{
    m_pendingTimer->setSingleShot(true);
    m_pendingTimer->setInterval(PendingCommandTimeoutMs);
    connect(m_pendingTimer.get(), &QTimer::timeout, this, &CallToHandler::OnPendingCommandTimeout);
}

CallToHandler::~CallToHandler() = default;

void CallToHandler::SetFaxAllowed(std::function<bool(const QString &)> allowed)
{
    m_faxAllowed = std::move(allowed);
}

void CallToHandler::SetPendingTimeout(int milliseconds)
{
    m_pendingTimer->setInterval(milliseconds);
}

bool CallToHandler::OnCallToCommand(const QString &text)
{
    QString target;
    if (!CallToCommand::Match(text, &target))
        return false;
    const CallToAction action = CallToCommand::Parse(target);
    LOG_DEBUG() << QStringLiteral("callto: parsed scheme='%1', number='%2'.")
                       .arg(action.scheme,
                           CallToCommand::ForLog(action.url.path(QUrl::FullyDecoded)));
    // Product links come before the registration check because they serve the sign-in itself; they
    // are never put in the pending slot.
    if (action.kind == CallToAction::ProductLink) {
        OnProductLink(action.host, action.productId, action.url);
        return true;
    }
    // The raw text is kept and parsed again on replay, so a bad number or an unknown scheme is
    // reported only after registration. A newer command overwrites the older one and restarts the
    // timer, which gives it the full waiting time.
    if (!m_login || !m_login->IsRegistered()) {
        LOG_DEBUG() << QStringLiteral("Put command '%1' to pending login...")
                           .arg(CallToCommand::ForLog(text));
        m_pendingCommand = text;
        m_pendingTimer->start();
        emit showApplication();
        return true;
    }
    switch (action.kind) {
    case CallToAction::InvalidNumber:
        LOG_ERROR() << "callto: number is not valid!";
        return true;
    case CallToAction::UnknownScheme:
        LOG_ERROR() << "callto: scheme is unknown!";
        return true;
    default:
        break;
    }
    LOG_NOTICE() << QStringLiteral("callto: fixed number is '%1'.").arg(action.number);
    // Only a fax is left for the last branch. When it is refused, or no check was set, nothing is
    // sent but the window still comes to the front.
    if (action.kind == CallToAction::Call)
        emit makeCall(action.number, false);
    else if (action.kind == CallToAction::Sms)
        emit sendSMS(action.number);
    else if (m_faxAllowed && m_faxAllowed(action.number))
        emit sendFAX(action.number);
    emit showApplication();
    return true;
}

void CallToHandler::OnProductLink(const QString &host, const QString &productId, const QUrl &url)
{
    // Only a sign-on this process started may take a link of the browser: another page
    // must not sign the user in to an account of its choosing.
    const bool waiting = m_login && m_login->IsWaitingForSsoRedirect();
    // This host returns in both cases, so a redirect never reaches the stored product id or
    // StartSso below.
    if (host == QLatin1String("oidc")) {
        if (waiting)
            m_login->HandleSsoRedirect(url);
        else
            LOG_INFO() << "Discarding OIDC data from browser because we are not waiting for it.";
        return;
    }
    if (host == QLatin1String("sso") && !waiting) {
        LOG_INFO() << "Discarding SSO link from browser because we are not waiting for it.";
        return;
    }
    if (!m_login || !m_login->CurrentAccount().isEmpty() || m_login->IsRegistered())
        return;
    if (m_appSettings) {
        m_appSettings->setSSOProductUuid(productId);
        m_appSettings->commitSpecificSettings({ QStringLiteral("SSOProductUuid") });
    }
    if (host != QLatin1String("sso")) {
        LOG_ERROR() << QStringLiteral("Unknown command '%1'!").arg(host);
        return;
    }
    emit showApplication();
    if (!productId.isEmpty())
        StartSso(productId);
}

// The caller must have checked that m_login is not null. If the service is not ready yet, the
// sign-on waits for its ready signal.
void CallToHandler::StartSso(const QString &productId)
{
    if (m_login->IsReady()) {
        m_login->LoginWithSso(productId);
        return;
    }
    // The queued call runs later from the event loop, when the service may already be destroyed;
    // the guarded pointer is then null and the sign-on is skipped.
    QPointer<ILoginService> login = m_login;
    connect(
        m_login, &ILoginService::ready, this,
        [login, productId] {
            if (login)
                login->LoginWithSso(productId);
        },
        Qt::QueuedConnection);
}

void CallToHandler::ActivatePendingCommand()
{
    m_pendingTimer->stop();
    if (m_pendingCommand.isEmpty())
        return;
    // The slot is emptied before the replay, so code reached through the emitted signals cannot
    // find the same command again. It is emptied before the registration check too: a call made
    // while not registered drops the command.
    const QString command = std::exchange(m_pendingCommand, QString());
    if (m_login && m_login->IsRegistered())
        OnCallToCommand(command);
}

void CallToHandler::OnPendingCommandTimeout()
{
    if (m_pendingCommand.isEmpty())
        return;
    LOG_WARN() << QStringLiteral("Pending command '%1' will be cleared!")
                      .arg(CallToCommand::ForLog(m_pendingCommand));
    m_pendingCommand.clear();
}

} // namespace ks::app
