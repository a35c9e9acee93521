#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace ks::browserhost {

/// Starts the client program that is installed beside the host.
class ClientLauncher
{
public:
    /// The client's absolute path in the host's folder, or an empty string when
    /// that folder is not an absolute path.
    static QString ClientPath(const QString &hostDirectory);

    /// Starts the program detached in the current folder, without handing it the
    /// browser's standard input and output. Refuses anything but an absolute path,
    /// so a program search can never pick a stranger of the same name.
    static bool Start(const QString &program, const QStringList &arguments);
};

} // namespace ks::browserhost
