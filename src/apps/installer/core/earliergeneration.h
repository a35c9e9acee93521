#pragma once

#include <QtCore/QString>

namespace ks::installer {

/// The product's first generation: its uninstall entry in the emulated registry (the
/// machine's root before the user's), its address book and its uninstaller.
class EarlierGeneration
{
public:
    static QString UninstallKey();
    static QString AddressBookFileName();

    /// True when an entry with an uninstall command exists.
    static bool Find(QString *location, QString *uninstallString);
    /// Copies the address book and its "*.im" files into the data folder's "tmp", where
    /// the client imports them at its next start.
    static void CopyAddressBook(const QString &location, const QString &targetDataPath);
    /// Runs the uninstaller and waits for it; false when it could not be started.
    static bool RunUninstaller(const QString &uninstallString);
};

} // namespace ks::installer
