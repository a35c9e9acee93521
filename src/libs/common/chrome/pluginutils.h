#pragma once

#include <QtCore/QString>

#include "common/kscommon_export.h"

namespace common::chrome {

/// Registers the click-to-call browser extension with the user's browser as an
/// externally installed extension: the registry key of the extension id holds
/// "update_url" (the browser store's update service), and the browser's
/// "External Extensions" folder gets <id>.json with the same address, which is where
/// the browser looks on this desktop. Ids are letters, digits, "_" and "-" only.
class KSCOMMON_EXPORT PluginUtils
{
public:
    PluginUtils() = delete;

    /// Always true: nothing is checked.
    static bool IsChromeInstalled();
    /// Whether the extension's registry key holds "update_url" with the update address.
    static bool IsRegistered(const QString &id);
    /// False when already registered, the id is invalid or the registration could not be
    /// written.
    static bool RegisterPlugin(const QString &id);
    /// Removes the extension's whole key and its file when registered; false only when
    /// that removal failed.
    static bool UnregisterPlugin(const QString &id);

    /// The browser store's update service.
    static QString UpdateUrl();
    /// The registry key of the extension, "HKEY_CURRENT_USER\\Software\\...\\<id>".
    static QString RegistryKey(const QString &id);
    /// The browser's external-extension file of the extension.
    static QString ExtensionFilePath(const QString &id);
};

} // namespace common::chrome
