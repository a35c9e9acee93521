#include "desktop/colorscheme.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QLoggingCategory>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusVariant>
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>

#include "desktop/logging.h"

namespace desktop {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorSchemeKey = QStringLiteral("color-scheme");
// A portal that does not answer soon must not freeze the interface.
constexpr int kPortalTimeoutMs = 1000;

// The portal's values: 0 no preference, 1 dark, 2 light.
ColorScheme fromPortalValue(const QVariant &value)
{
    bool ok = false;
    const uint number = value.toUInt(&ok);
    if (!ok)
        return ColorScheme::Unknown;
    return number == 1 ? ColorScheme::Dark
        : number == 2  ? ColorScheme::Light
                       : ColorScheme::Unknown;
}

// Older portals answer Read with the value wrapped in one variant more.
QVariant unwrap(QVariant value)
{
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

ColorScheme portalColorScheme()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return ColorScheme::Unknown;
    // Asking only a running portal: starting one on demand can take seconds.
    QDBusConnectionInterface *daemon = bus.interface();
    if (!daemon || !daemon->isServiceRegistered(kPortalService))
        return ColorScheme::Unknown;

    QDBusMessage call = QDBusMessage::createMethodCall(
        kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("Read"));
    call << kAppearance << kColorSchemeKey;
    const QDBusMessage reply = bus.call(call, QDBus::Block, kPortalTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        qCDebug(lcColorScheme).noquote().nospace()
            << "No colour scheme from the desktop portal: " << reply.errorMessage();
        return ColorScheme::Unknown;
    }
    return fromPortalValue(unwrap(reply.arguments().constFirst()));
}

ColorScheme paletteColorScheme()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return ColorScheme::Unknown;
    const QPalette palette = QGuiApplication::palette();
    const int text = palette.color(QPalette::WindowText).lightness();
    const int window = palette.color(QPalette::Window).lightness();
    return text > window ? ColorScheme::Dark : ColorScheme::Light;
}

} // namespace

ColorScheme CurrentColorScheme()
{
    const ColorScheme portal = portalColorScheme();
    return portal != ColorScheme::Unknown ? portal : paletteColorScheme();
}

ColorSchemeWatcher::ColorSchemeWatcher(QObject *parent)
    : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        bus.connect(kPortalService, kPortalPath, kSettingsInterface,
            QStringLiteral("SettingChanged"), this,
            SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    }
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool ColorSchemeWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == QCoreApplication::instance() &&
        event->type() == QEvent::ApplicationPaletteChange)
        emit changed();
    return QObject::eventFilter(watched, event);
}

void ColorSchemeWatcher::onSettingChanged(
    const QString &group, const QString &key, const QDBusVariant &)
{
    if (group == kAppearance && key == kColorSchemeKey)
        emit changed();
}

} // namespace desktop
