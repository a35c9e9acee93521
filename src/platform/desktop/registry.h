#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "desktop/desktop_export.h"

namespace desktop {

/// The current user's registry, emulated in one INI file that every program of the
/// system shares (RegistrySettings reads and writes it). A key path names a predefined
/// root key and the keys below it, separated by backslashes or slashes, as in
/// "HKEY_CURRENT_USER\\Software\\Kavro". The value named "Default" is a key's default
/// value. A predefined root can be redirected to another key for a while, which is what
/// the Windows predefined-key override does.
class KSDESKTOP_EXPORT Registry
{
public:
    /// Error code of an unknown predefined key (the Windows invalid-handle code).
    static constexpr long InvalidKeyError = 6;

    /// Name of the value that stands for a key's default value.
    static QString DefaultValueName();

    /// The emulation's file: the one set by SetFilePath, else the environment variable
    /// "KS_REGISTRY_FILE", else "kavro-solvek/registry.ini" in the user's config folder.
    static QString FilePath();
    /// Points the emulation at another file (tests); an empty path restores the default.
    static void SetFilePath(const QString &path);

    /// The predefined root keys, in the order the Windows constants are tested.
    static QStringList PredefinedKeys();
    /// Whether the name is one of PredefinedKeys (exact, case-sensitive).
    static bool IsPredefinedKey(const QString &name);

    /// The key path with backslashes, empty parts dropped, as logs show it.
    static QString NativePath(const QString &keyPath);
    /// The path of the key in the file ("/"-joined), after applying a redirection of
    /// its root.
    static QString ResolvedPath(const QString &keyPath);

    /// Redirects the predefined key to the key at targetPath (resolved at this moment)
    /// until RestorePredefinedKey; returns 0, or InvalidKeyError for an unknown name.
    static long OverridePredefinedKey(const QString &predefinedKey, const QString &targetPath);
    /// Undoes a redirection of the predefined key; nothing happens when there is none.
    static void RestorePredefinedKey(const QString &predefinedKey);
};

} // namespace desktop
