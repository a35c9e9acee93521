/*
 * Keeps the camera and the browser choice under keys equal to the property names, with getters
 * that supply defaults and setters that leave the new value pending until Settings commits it.
 */
#include "settings/profilesettings/videosettings.h"

namespace {

const QString kCamera = QStringLiteral("Camera");
const QString kUseExternalBrowser = QStringLiteral("UseExternalBrowser");

} // namespace

VideoSettings::VideoSettings(QObject *parent)
    : SettingsSection(parent)
{
}

QString VideoSettings::camera() const
{
    return value(kCamera, QString()).toString();
}

bool VideoSettings::useExternalBrowser() const
{
    return value(kUseExternalBrowser, true).toBool();
}

void VideoSettings::setCamera(const QString &camera)
{
    setValue(kCamera, camera);
}

void VideoSettings::setUseExternalBrowser(bool use)
{
    setValue(kUseExternalBrowser, use);
}
