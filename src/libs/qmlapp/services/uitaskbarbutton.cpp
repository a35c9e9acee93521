#include "services/uitaskbarbutton.h"

#include <QtDBus/QDBusMessage>

#include "models/glue/uiglue.h"

namespace QmlApp {

namespace {

const char kTaskBarPath[] = "/com/canonical/unity/launcherentry/kavro_solvek";
const char kTaskBarInterface[] = "com.canonical.Unity.LauncherEntry";

} // namespace

UiTaskBarButton::UiTaskBarButton(QObject *parent)
    : UiTaskBarButton(QDBusConnection::sessionBus(), parent)
{
    if (Glue::UiGlue *glue = Glue::UiGlue::create(nullptr, nullptr))
        connect(glue, &Glue::UiGlue::notifyTaskbarButtonAboutPainting, this,
            &UiTaskBarButton::setCount);
}

UiTaskBarButton::UiTaskBarButton(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
{
}

QString UiTaskBarButton::BadgeText(int count)
{
    if (count <= 0)
        return {};
    return count < 10 ? QString::number(count) : QStringLiteral("!");
}

void UiTaskBarButton::setCount(int count)
{
    m_badgeText = BadgeText(count);
    Publish(count);
}

void UiTaskBarButton::Publish(int count)
{
    if (!m_bus.isConnected())
        return;
    QDBusMessage update = QDBusMessage::createSignal(
        QLatin1String(kTaskBarPath), QLatin1String(kTaskBarInterface), QStringLiteral("Update"));
    const QVariantMap properties { { QStringLiteral("count"), qint64(qMax(0, count)) },
        { QStringLiteral("count-visible"), count > 0 } };
    update << QString::fromLatin1(kLauncherUri) << properties;
    m_bus.send(update);
}

} // namespace QmlApp
