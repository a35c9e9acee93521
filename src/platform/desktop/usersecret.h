#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <desktop/desktop_export.h>

namespace desktop {

/// A random per-user secret kept in a file that only its owner may read (mode 0600, in the
/// user's configuration folder). Created atomically on first use; every program of the same
/// user finds the same secret there.
class KSDESKTOP_EXPORT UserSecret
{
public:
    static constexpr int Size = 32;

    /// The secret file under the user's configuration folder.
    static QString FilePath();

    /// The secret's Size bytes, creating the file when it does not exist yet. On failure an
    /// empty array, with the reason in `error` (never the secret itself).
    static QByteArray Get(QString *error = nullptr);
};

} // namespace desktop
