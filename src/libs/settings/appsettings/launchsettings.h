#pragma once

#include <QtCore/QString>

#include "settings/enums/settingsenums.h"
#include "settings/settings/settingssection.h"

#include <settings/kssettings_export.h>

/// The "Launch" group of the global settings: updating, start at logon and the graphics
/// back end.
class KSSETTINGS_EXPORT LaunchSettings : public SettingsSection
{
    Q_OBJECT
    Q_PROPERTY(bool AllowUpdate READ allowUpdate NOTIFY allowUpdateChanged)
    Q_PROPERTY(bool AutoUpdateEnabled READ autoUpdateEnabled WRITE setAutoUpdateEnabled NOTIFY
            autoUpdateEnabledChanged)
    Q_PROPERTY(bool MinimizeOnSystemStart READ minimizeOnSystemStart WRITE setMinimizeOnSystemStart
            NOTIFY minimizeOnSystemStartChanged)
    Q_PROPERTY(settings::RenderingOption RenderingOption READ renderingOption WRITE
            setRenderingOption NOTIFY renderingOptionChanged)

public:
    explicit LaunchSettings(QObject *parent = nullptr);

    bool allowUpdate() const;
    bool autoUpdateEnabled() const;
    bool minimizeOnSystemStart() const;
    settings::RenderingOption renderingOption() const;

    Q_INVOKABLE void setAllowUpdate(bool allowUpdate);
    Q_INVOKABLE void setRenderingOption(settings::RenderingOption option);

    /// "Launch/RenderingOption" of the global settings file, read without a settings tree
    /// (the graphics back end is chosen before the application object exists).
    static settings::RenderingOption renderingOptionFromFile();
    static settings::RenderingOption renderingOptionFromFile(const QString &filePath);
    /// "Chat/api" of the global settings file; empty when absent.
    static QString chatApiFromFile();
    static QString chatApiFromFile(const QString &filePath);

public slots:
    void setAutoUpdateEnabled(bool on);
    void setMinimizeOnSystemStart(bool on);

signals:
    void autoUpdateEnabledChanged(bool on);
    void minimizeOnSystemStartChanged(bool on);
    void allowUpdateChanged(bool allowUpdate);
    void renderingOptionChanged(settings::RenderingOption option);
};
