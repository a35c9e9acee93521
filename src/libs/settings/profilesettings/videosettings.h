#pragma once

#include <QtCore/QString>

#include "settings/settings/settingssection.h"

#include <settings/kssettings_export.h>

/// The "Video" group of a profile: the camera and whether meetings open in the browser.
class KSSETTINGS_EXPORT VideoSettings : public SettingsSection
{
    Q_OBJECT
    Q_PROPERTY(QString Camera READ camera NOTIFY cameraChanged)
    Q_PROPERTY(bool UseExternalBrowser READ useExternalBrowser NOTIFY useExternalBrowserChanged)

public:
    explicit VideoSettings(QObject *parent = nullptr);

    QString camera() const;
    bool useExternalBrowser() const;

    Q_INVOKABLE void setCamera(const QString &camera);
    Q_INVOKABLE void setUseExternalBrowser(bool use);

signals:
    void cameraChanged(const QString &camera);
    void useExternalBrowserChanged(bool use);
};
