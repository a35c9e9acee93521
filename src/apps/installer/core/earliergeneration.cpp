#include "core/earliergeneration.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

#include "common/logger/logger.h"
#include "common/shell/shell.h"
#include "desktop/registrysettings.h"

KS_LOG_CATEGORY("installer.core")

namespace ks::installer {

QString EarlierGeneration::UninstallKey()
{
    return QStringLiteral("Software/Microsoft/Windows/CurrentVersion/Uninstall/Kavro-Solvek_is1");
}

QString EarlierGeneration::AddressBookFileName()
{
    return QStringLiteral("{BD384BF5-6A50-4686-A46D-561EC0B3E488}_.xml");
}

bool EarlierGeneration::Find(QString *location, QString *uninstallString)
{
    for (const char *root : { "HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER" }) {
        const desktop::RegistrySettings registry { QLatin1String(root) };
        const QString command =
            registry.value(UninstallKey() + QStringLiteral("/UninstallString")).toString();
        if (command.isEmpty())
            continue;
        if (uninstallString)
            *uninstallString = command;
        if (location)
            *location =
                registry.value(UninstallKey() + QStringLiteral("/InstallLocation")).toString();
        return true;
    }
    return false;
}

void EarlierGeneration::CopyAddressBook(const QString &location, const QString &targetDataPath)
{
    LOG_DEBUG() << "CopyKS1AddressBook()";
    const QString space = QDir::toNativeSeparators(location + QStringLiteral("/_writablespace"));
    const QString book = QDir::toNativeSeparators(space + QLatin1Char('/') + AddressBookFileName());
    if (!QFileInfo::exists(book)) {
        LOG_DEBUG() << "KS1 address book not found at '" << space << "'.";
        return;
    }
    const QString destination = QDir::toNativeSeparators(targetDataPath + QStringLiteral("/tmp"));
    if (!common::Shell::Copy(book, destination + QLatin1Char('/') + AddressBookFileName(), true)) {
        LOG_ERROR() << "Failed to copy KS1 addressbook!";
        return;
    }
    const QFileInfoList files =
        QDir(space).entryInfoList({ QStringLiteral("*.im") }, QDir::Files | QDir::Readable);
    for (const QFileInfo &file : files)
        common::Shell::Copy(
            file.absoluteFilePath(), destination + QLatin1Char('/') + file.fileName(), true);
}

bool EarlierGeneration::RunUninstaller(const QString &uninstallString)
{
    // The entry holds a command line; its first word (quoted or not) is the program.
    QStringList words = QProcess::splitCommand(uninstallString);
    if (words.isEmpty())
        return false;
    const QString program = words.takeFirst();
    QProcess process;
    process.start(program, words);
    if (!process.waitForStarted()) {
        LOG_ERROR() << "Failed to start '" << program << "'!";
        return false;
    }
    // The uninstaller of the first generation may ask its user; there is no time-out.
    process.waitForFinished(-1);
    return true;
}

} // namespace ks::installer
