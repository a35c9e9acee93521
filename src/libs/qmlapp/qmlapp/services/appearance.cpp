/*
 * Each getter reads the live settings or configuration when it is called and caches nothing, while
 * the constructor only forwards their change signals so that QML reads again. Both objects are
 * held through QPointer, so one that is missing or already destroyed makes the getter return its
 * fallback value.
 */
#include "qmlapp/services/appearance.h"

#include "qmlapp/singletoninstance.h"
#include "settings/appsettings/appsettings.h"
#include "settings/appsettings/guisettings.h"
#include "settings/appsettings/launchsettings.h"
#include "settings/config/config.h"
#include "settings/paths/applicationpath.h"

namespace QmlApp {

Appearance::Appearance(AppSettings *settings, Config *config, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_config(config)
{
    if (settings) {
        connect(settings, &AppSettings::isDarkThemeChanged, this, &Appearance::darkChanged);
        if (LaunchSettings *launch = settings->launch())
            connect(launch, &LaunchSettings::renderingOptionChanged, this,
                &Appearance::effectsAllowedChanged);
    }
    if (config)
        connect(config, &Config::applicationPathChanged, this, &Appearance::imageFolderChanged);
}

Appearance *Appearance::create(QQmlEngine *, QJSEngine *)
{
    return new Appearance(SingletonInstance<AppSettings>::get(), SingletonInstance<Config>::get());
}

bool Appearance::dark() const
{
    return m_settings && m_settings->isDarkTheme();
}

double Appearance::scaleFactor() const
{
    return m_settings && m_settings->gui() ? m_settings->gui()->scaleFactor() : 0;
}

bool Appearance::effectsAllowed() const
{
    // Without launch settings the answer is false, so effects stay off unless a back end other
    // than Software is known to be asked for.
    const LaunchSettings *launch = m_settings ? m_settings->launch() : nullptr;
    return launch && launch->renderingOption() != settings::RenderingOption::Software;
}

QString Appearance::imageFolder() const
{
    const ApplicationPath *path = m_config ? m_config->path() : nullptr;
    return path ? path->image(QString()) : QString();
}

} // namespace QmlApp
