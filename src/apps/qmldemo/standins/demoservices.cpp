#include "standins/demoservices.h"

#include "settings/appsettings/appsettings.h"
#include "settings/config/config.h"
#include "settings/profilesettings/profilesettings.h"

namespace demo {

DemoServices::DemoServices()
    : m_config(std::make_unique<Config>())
    , m_appSettings(std::make_unique<AppSettings>(m_folder.filePath(QStringLiteral("settings.ini")),
          QStringLiteral("ksqmldemo"), QStringLiteral("Kavro Telecom")))
    , m_profileSettings(std::make_unique<ProfileSettings>())
{
    m_config->loadDefault();
    m_config->loadUser(new ApplicationPath(m_folder.path() + QStringLiteral("/bin")));
    m_appSettings->setColorTheme(settings::ColorTheme::Light);
    m_appSettings->commit();
}

DemoServices::~DemoServices() = default;

QmlApp::Services DemoServices::services() const
{
    QmlApp::Services services;
    services.config = m_config.get();
    services.appSettings = m_appSettings.get();
    services.profileSettings = m_profileSettings.get();
    services.chat = const_cast<standins::ChatSessionSource *>(&chat);
    services.fileIcons = const_cast<tools::FileIconProvider *>(&m_fileIcons);
    return services;
}

void DemoServices::setDarkTheme(bool dark)
{
    m_appSettings->setColorTheme(dark ? settings::ColorTheme::Dark : settings::ColorTheme::Light);
    m_appSettings->commit();
}

} // namespace demo
