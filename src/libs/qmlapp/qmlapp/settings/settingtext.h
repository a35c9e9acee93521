#pragma once

#include <QtCore/QString>

class AppSettings;
class SettingsSection;

namespace QmlApp {

/// The key of a section with its pending value applied, as text: a string is copied, any
/// other value converted by Qt's meta-types. Empty when the section is missing.
QString settingAsString(const SettingsSection *section, const QString &key);

/// An integer setting edited as text: -1 reads as the empty text.
QString intSettingText(const SettingsSection *section, const QString &key);
/// The value an integer text field stores: -1 for the empty text, 0 for one not a number.
int intFromSettingText(const QString &text);
/// The number a validity rule reads from a text: 0 for one not a number.
int settingTextNumber(const QString &text);

/// The provisioning server of the global settings when the client will not fetch from it
/// (not HTTPS); empty when it will, or without settings.
QString refusedProvisioningServer(const AppSettings *settings);

} // namespace QmlApp
