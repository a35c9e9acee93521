#include "settings/settingsservices.h"

#include <QtQml/QQmlEngine>

#include "qmlapp/singletoninstance.h"

namespace QmlApp {

SettingsServices::SettingsServices(SettingsContext context, QObject *parent)
    : QObject(parent)
    , m_context(std::move(context))
{
}

void SettingsServices::provideToQml(SettingsServices *services)
{
    SingletonInstance<SettingsServices>::set(services);
}

SettingsContext SettingsServices::contextOf(const QObject *object)
{
    QQmlEngine *engine = object ? qmlEngine(object) : nullptr;
    if (!engine)
        return SettingsContext();
    const int type = qmlTypeId("Solvek.Settings", 1, 0, "SettingsServices");
    const auto *services =
        type >= 0 ? engine->singletonInstance<SettingsServices *>(type) : nullptr;
    return services ? services->context() : SettingsContext();
}

} // namespace QmlApp
