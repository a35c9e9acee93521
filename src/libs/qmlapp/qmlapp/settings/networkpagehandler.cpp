/*
 * Reads and writes the proxy fields of the Network settings section and checks them as one form.
 * The setters pass through write(), which puts the value into the section and commits it only when
 * canSave() finds no error in any field. Getters read the section each time, so this class keeps
 * no copy of the fields. checkConnection() is a separate path: it tests the current values
 * asynchronously and reports through signals. A change of user or an unregistration drops pending
 * edits through cancelChanges().
 */
#include "qmlapp/settings/networkpagehandler.h"

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>

#include "models/glue/facade.h"
#include "qmlapp/settings/settingtext.h"
#include "settings/appsettings/appsettings.h"
#include "settings/appsettings/networksettings.h"
#include "settings/launcher/launcher.h"
#include "settings/network/network.h"
#include "settings/network/proxytester.h"

namespace QmlApp {

namespace {

const QString kNetworkPageEnabled = QStringLiteral("ProxyEnabled");
const QString kNetworkPageHost = QStringLiteral("ProxyHost");
const QString kNetworkPageAuthentication = QStringLiteral("Authentication");
const QString kNetworkPageUser = QStringLiteral("ProxyUser");
const QString kNetworkPagePassword = QStringLiteral("ProxyPassword");

} // namespace

// No attach() here: it needs the context, which beginWithContext supplies later.
NetworkPageHandler::NetworkPageHandler(QObject *parent)
    : QObject(parent)
{
}

void NetworkPageHandler::beginWithContext(const ClientContext *context)
{
    m_context = context;
    attach();
}

NetworkPageHandler::NetworkPageHandler(const ClientContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    attach();
}

// Run once per object. The connections are not unique, so a second run would make cancelChanges
// fire twice for one signal.
void NetworkPageHandler::attach()
{
    if (Glue::Facade *facade = m_context->facade()) {
        connect(facade, &Glue::Facade::userChanged, this, &NetworkPageHandler::cancelChanges);
        connect(facade, &Glue::Facade::unregistered, this, &NetworkPageHandler::cancelChanges);
    }
}

// Null when there are no application settings. It is looked up anew on each call and not owned
// here.
NetworkSettings *NetworkPageHandler::section() const
{
    AppSettings *global = m_context->appSettings();
    return global ? global->network() : nullptr;
}

// A missing section reads as false, so the proxy then counts as off and none of the error checks
// fires.
bool NetworkPageHandler::readBool(const QString &key) const
{
    const NetworkSettings *network = section();
    return network && network->propertyValue(key).toBool();
}

QString NetworkPageHandler::readText(const QString &key) const
{
    return settingAsString(section(), key);
}

bool NetworkPageHandler::proxyEnabled() const
{
    return readBool(kNetworkPageEnabled);
}

QString NetworkPageHandler::proxyHost() const
{
    return readText(kNetworkPageHost);
}

QString NetworkPageHandler::proxyPort() const
{
    return intSettingText(section(), QStringLiteral("ProxyPort"));
}

bool NetworkPageHandler::authenticationEnabled() const
{
    return readBool(kNetworkPageAuthentication);
}

QString NetworkPageHandler::proxyUser() const
{
    return readText(kNetworkPageUser);
}

QString NetworkPageHandler::proxyPassword() const
{
    return readText(kNetworkPagePassword);
}

bool NetworkPageHandler::hostError() const
{
    return proxyEnabled() && proxyHost().isEmpty();
}

bool NetworkPageHandler::portError() const
{
    return proxyEnabled() && proxyPort().isEmpty();
}

bool NetworkPageHandler::needsAuthentication() const
{
    return proxyEnabled() && authenticationEnabled();
}

bool NetworkPageHandler::userError() const
{
    return needsAuthentication() && proxyUser().isEmpty();
}

bool NetworkPageHandler::passwordError() const
{
    return needsAuthentication() && proxyPassword().isEmpty();
}

// With the proxy off the four checks are false, so saving is possible even with empty fields. User
// and password count only when authentication is on as well.
bool NetworkPageHandler::canSave() const
{
    return !hostError() && !portError() && !userError() && !passwordError();
}

// Common path of the setters, which have already ruled out an unchanged value. Without a section
// nothing is stored, yet the signals still go out, so a bound control reads the real value again.
void NetworkPageHandler::write(const QString &key, const QVariant &value, Signal changed)
{
    if (NetworkSettings *network = section()) {
        // Through the group's setters: they encrypt the user name and the password.
        if (key == kNetworkPageUser)
            network->setProxyUser(value.toString());
        else if (key == kNetworkPagePassword)
            network->setProxyPassword(value.toString());
        else
            network->setValue(key, value);
        // The checks read the section, so they have to follow the assignment. Turning the proxy on
        // with an empty host leaves that edit pending; once host and port are both filled in, with
        // authentication off, one commit stores the whole group and the proxy is applied.
        if (canSave()) {
            m_context->appSettings()->commitSection(AppSettings::Network);
            m_context->applyProxy();
        }
    }
    emit errorsChanged();
    emit(this->*changed)();
    emit errorsChanged();
}

void NetworkPageHandler::setProxyEnabled(bool on)
{
    if (on != proxyEnabled())
        write(kNetworkPageEnabled, on, &NetworkPageHandler::proxyEnabledChanged);
}

void NetworkPageHandler::setProxyHost(const QString &host)
{
    if (host != proxyHost())
        write(kNetworkPageHost, host, &NetworkPageHandler::proxyHostChanged);
}

void NetworkPageHandler::setProxyPort(const QString &port)
{
    // Compared as text before conversion: "080" against a current "80" counts as a change.
    if (port != proxyPort())
        write(QStringLiteral("ProxyPort"), intFromSettingText(port),
            &NetworkPageHandler::proxyPortChanged);
}

void NetworkPageHandler::setAuthenticationEnabled(bool on)
{
    if (on != authenticationEnabled())
        write(kNetworkPageAuthentication, on, &NetworkPageHandler::authenticationEnabledChanged);
}

void NetworkPageHandler::setProxyUser(const QString &user)
{
    if (user != proxyUser())
        write(kNetworkPageUser, user, &NetworkPageHandler::proxyUserChanged);
}

void NetworkPageHandler::setProxyPassword(const QString &password)
{
    if (password != proxyPassword())
        write(kNetworkPagePassword, password, &NetworkPageHandler::proxyPasswordChanged);
}

void NetworkPageHandler::setChecking(bool on)
{
    if (on == m_checkingConnection)
        return;
    m_checkingConnection = on;
    emit checkingConnectionChanged();
}

void NetworkPageHandler::checkConnection()
{
    // A plain QCoreApplication has no cursor to override, so the cast keeps the handler usable
    // without a GUI.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    setChecking(true);
    // Clamped before narrowing: 70000 becomes 65535 and -1 becomes 0, whereas a bare quint16
    // conversion would turn 70000 into 4464.
    const int port = settingTextNumber(proxyPort());
    // The test may outlast the page. The QPointer turns null when the handler is destroyed, and
    // the callbacks look at it before touching members.
    QPointer<NetworkPageHandler> self(this);
    m_context->testProxy(
                 proxyHost(), quint16(qBound(0, port, 0xffff)), proxyUser(), proxyPassword())
        .then([self](int status) {
            if (self)
                self->reportTest(status);
        })
        .finally([self] {
            // Override cursors form a stack, so the one pushed above has to be popped even when
            // the handler is already gone; hence no check of self here.
            if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
                QGuiApplication::restoreOverrideCursor();
            if (self)
                self->setChecking(false);
        });
}

void NetworkPageHandler::reportTest(int status)
{
    // The two general proxy failures share one message, while rejected credentials and a timeout
    // have their own.
    switch (status) {
    case ProxyTester::Ok:
        emit noError();
        break;
    case ProxyTester::AuthenticationRequired:
        emit testError(tr("Логин или пароль для прокси-сервера заданы неверно."));
        break;
    case ProxyTester::ProxyError:
    case ProxyTester::OtherError:
        emit testError(tr("Прокси сервер недоступен. Возможно, адрес или порт указаны неверно."));
        break;
    case ProxyTester::Timeout:
        emit testError(tr("Превышено время ожидания."));
        break;
    default:
        break;
    }
}

void NetworkPageHandler::cancelChanges()
{
    // The rollback is called on the application settings as a whole, not just on the Network
    // section.
    if (AppSettings *global = m_context->appSettings())
        global->rollback();
    // Sent even without settings, so the page's controls drop typed text and read the getters
    // again.
    for (Signal changed : { &NetworkPageHandler::proxyEnabledChanged,
             &NetworkPageHandler::proxyHostChanged, &NetworkPageHandler::proxyPortChanged,
             &NetworkPageHandler::authenticationEnabledChanged,
             &NetworkPageHandler::proxyUserChanged, &NetworkPageHandler::proxyPasswordChanged,
             &NetworkPageHandler::errorsChanged })
        emit(this->*changed)();
}

// Only announces: unlike cancelChanges it rolls nothing back, so pending edits stay in place.
void NetworkPageHandler::refreshData()
{
    for (Signal changed : { &NetworkPageHandler::proxyEnabledChanged,
             &NetworkPageHandler::proxyHostChanged, &NetworkPageHandler::proxyPortChanged,
             &NetworkPageHandler::authenticationEnabledChanged,
             &NetworkPageHandler::proxyUserChanged, &NetworkPageHandler::proxyPasswordChanged,
             &NetworkPageHandler::checkingConnectionChanged, &NetworkPageHandler::hostErrorChanged,
             &NetworkPageHandler::portErrorChanged, &NetworkPageHandler::userErrorChanged,
             &NetworkPageHandler::passwordErrorChanged })
        emit(this->*changed)();
}

} // namespace QmlApp
