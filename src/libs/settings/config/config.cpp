#include "settings/config/config.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMetaProperty>
#include <QtCore/QPointer>

#include "settings/config/yamlreader.h"

Config::Config(QObject *parent)
    : ConfigRootSection(parent)
{
    qRegisterMetaType<AppConfig *>();
    qRegisterMetaType<ApplicationPath *>();
    qRegisterMetaType<Build *>();
    qRegisterMetaType<ChannelConfig *>();
    qRegisterMetaType<DebugConfig *>();
    qRegisterMetaType<LogConfig *>();
    qRegisterMetaType<FeatureConfig *>();

    m_channels = new ChannelConfig(this);
    m_build = new Build(this);
    m_debug = new DebugConfig(this);
    m_solvek = new AppConfig(this);
    m_updater = new AppConfig(this);
    m_watchdog = new AppConfig(this);
    m_installer = new AppConfig(this);
    m_log = new LogConfig(this);
    m_features = new FeatureConfig(this);
    registerSubsections();
}

AppConfig *Config::appConfig(const QString &name) const
{
    const int index = metaObject()->indexOfProperty(name.toLatin1().constData());
    if (index < 0)
        return nullptr;
    const QMetaProperty property = metaObject()->property(index);
    if (!property.isReadable())
        return nullptr;
    return qobject_cast<AppConfig *>(property.read(this).value<QObject *>());
}

AppConfig *Config::app() const
{
    return m_applicationKey.isEmpty() ? nullptr : appConfig(m_applicationKey);
}

void Config::loadDefault()
{
    loadConfigFile(this, QStringLiteral(":/config/config.yml"), false);
}

void Config::loadUser()
{
    loadUser(new ApplicationPath);
}

void Config::loadUser(ApplicationPath *path)
{
    if (path && path != m_path) {
        if (m_path)
            m_path->deleteLater();
        m_path = path;
        m_path->setParent(this);
        emit applicationPathChanged(m_path);
    }
    if (m_path)
        loadConfigFile(this, m_path->userConfigFile(), true);
}

void Config::setApplicationKey(const QString &key)
{
    if (key == m_applicationKey)
        return;
    m_applicationKey = key;
    emit applicationKeyChanged(m_applicationKey);
}

bool loadConfigFile(ConfigSection *section, const QString &path, bool user)
{
    const QPointer<ConfigSection> guard(section);
    if (!QFileInfo(path).isFile())
        return false;
    const QVariantMap map = loadYamlFile(path).toMap();
    if (!guard)
        return false;
    guard->apply(map, user ? ConfigSection::UserConfigMode : ConfigSection::DefaultConfigMode);
    return true;
}
