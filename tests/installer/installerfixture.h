#pragma once

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <archive.h>
#include <archive_entry.h>

#include <filesystem>
#include <memory>

#include "core/installer.h"
#include "desktop/registry.h"
#include "support/temphome.h"

namespace installer_test {

/// Writes a zip with the files at its root, keeping each file's mode and each link, as the
/// release packaging does.
inline bool WriteZip(const QString &zipPath, const QString &folder)
{
    archive *zip = archive_write_new();
    archive_write_set_format_zip(zip);
    bool ok =
        archive_write_open_filename(zip, QFile::encodeName(zipPath).constData()) == ARCHIVE_OK;
    QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (ok && it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
            continue;
        if (QFileInfo(path).isSymLink()) {
            // A link is packed as a link, with its text as it is.
            const std::string text =
                std::filesystem::read_symlink(QFileInfo(path).filesystemFilePath()).native();
            archive_entry *entry = archive_entry_new();
            archive_entry_set_pathname(
                entry, QDir(folder).relativeFilePath(path).toUtf8().constData());
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_perm(entry, 0777);
            archive_entry_set_symlink(entry, text.c_str());
            ok = archive_write_header(zip, entry) == ARCHIVE_OK;
            archive_entry_free(entry);
            continue;
        }
        QFile file(path);
        ok = file.open(QIODevice::ReadOnly);
        const QByteArray data = file.readAll();
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname(entry, QDir(folder).relativeFilePath(path).toUtf8().constData());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, QFileInfo(path).isExecutable() ? 0755 : 0644);
        archive_entry_set_size(entry, data.size());
        ok = ok && archive_write_header(zip, entry) == ARCHIVE_OK &&
            archive_write_data(zip, data.constData(), size_t(data.size())) == data.size();
        archive_entry_free(entry);
    }
    archive_write_close(zip);
    archive_write_free(zip);
    return ok;
}

/// A temporary home with the installer beside its package: the stub programs and the real
/// browser host packed as the release package, the registry emulation in the home, and
/// the folder where the stubs record how they were started.
struct InstallerFixture
{
    InstallerFixture()
    {
        registryFile = home.path() + QStringLiteral("/registry.ini");
        desktop::Registry::SetFilePath(registryFile);
        qputenv("KS_REGISTRY_FILE", QFile::encodeName(registryFile));
        // Temporary files stay in the home too; the instance markers live in its runtime
        // folder, so tests that run at the same time never see each other's.
        savedTemp = qgetenv("TMPDIR");
        QDir().mkpath(home.path() + QStringLiteral("/tmp"));
        qputenv("TMPDIR", QFile::encodeName(home.path() + QStringLiteral("/tmp")));
        recordDir = home.path() + QStringLiteral("/records");
        qputenv("KS_STUB_RECORD_DIR", QFile::encodeName(recordDir));
        installerDir = home.path() + QStringLiteral("/download");
        QDir().mkpath(installerDir);
        installerProgram = installerDir + QStringLiteral("/installer");
        QFile::copy(QStringLiteral(KS_INSTALLER_STUB_BINARY), installerProgram);
        packageTree = home.path() + QStringLiteral("/package");
        QDir().mkpath(packageTree);
        for (const char *name : { "kavro-solvek", "kswatchdog", "updater" })
            QFile::copy(QStringLiteral(KS_INSTALLER_STUB_BINARY),
                packageTree + QLatin1Char('/') + QLatin1String(name));
        QFile::copy(QStringLiteral(KS_INSTALLER_BROWSER_HOST_BINARY),
            packageTree + QStringLiteral("/kschrome"));
        QFile readme(packageTree + QStringLiteral("/resources/readme.txt"));
        QDir().mkpath(packageTree + QStringLiteral("/resources"));
        if (readme.open(QIODevice::WriteOnly))
            readme.write("version one\n");
        readme.close();
        package = installerDir + QStringLiteral("/kavro-solvek.zip");
        WriteZip(package, packageTree);
    }

    ~InstallerFixture()
    {
        // A stub still running from the test stops with its kill file.
        for (const char *name : { "kavro-solvek", "kswatchdog" })
            if (QFile::exists(recordDir + QLatin1Char('/') + QLatin1String(name) +
                    QStringLiteral(".running"))) {
                QFile kill(
                    recordDir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".kill"));
                kill.open(QIODevice::WriteOnly);
            }
        desktop::Registry::SetFilePath(QString());
        qunsetenv("KS_STUB_RECORD_DIR");
        qunsetenv("KS_REGISTRY_FILE");
        if (savedTemp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", savedTemp);
    }

    /// An engine set up for this home, with short waits.
    std::unique_ptr<ks::installer::Installer> makeEngine(bool silent = true)
    {
        auto engine = std::make_unique<ks::installer::Installer>();
        engine->SetProgramPath(installerProgram);
        engine->SetPackagePath(package);
        engine->SetTiming({ 10, 5, 10 });
        engine->ForceSilentMode(silent);
        engine->SetRunAfterInstall(false);
        return engine;
    }

    /// Runs Start and, on `install`, Install; true when the engine finished.
    static bool install(ks::installer::Installer &engine, int *failure = nullptr)
    {
        QSignalSpy finished(&engine, &ks::installer::IInstaller::finished);
        QSignalSpy failed(&engine, &ks::installer::IInstaller::failed);
        QSignalSpy aborted(&engine, &ks::installer::IInstaller::abort);
        QObject::connect(&engine, &ks::installer::IInstaller::install, &engine,
            [&engine]() { engine.Install(); });
        if (!engine.Start())
            return false;
        if (!QTest::qWaitFor(
                [&]() { return !finished.isEmpty() || !failed.isEmpty() || !aborted.isEmpty(); },
                60000))
            return false;
        // Say why, so that a failure in a test run can be read from its log.
        if (!failed.isEmpty()) {
            qWarning() << "The installation failed:" << failed.first();
            if (failure)
                *failure = failed.first().first().toInt();
        }
        if (!aborted.isEmpty())
            qWarning() << "The installation was aborted";
        return !finished.isEmpty();
    }

    /// Runs an uninstallation to its end; true when it finished.
    static bool uninstall(ks::installer::Installer &engine)
    {
        QSignalSpy done(&engine, &ks::installer::IInstaller::uninstallFinished);
        QSignalSpy failed(&engine, &ks::installer::IInstaller::failed);
        QObject::connect(&engine, &ks::installer::IInstaller::uninstall, &engine,
            [&engine]() { engine.Uninstall(); });
        engine.ForceUninstallMode(true);
        if (!engine.Start())
            return false;
        // The answer is whether it finished: a timeout leaves done empty.
        static_cast<void>(
            QTest::qWaitFor([&]() { return !done.isEmpty() || !failed.isEmpty(); }, 60000));
        static_cast<void>(QTest::qWaitFor([&]() { return !engine.IsRunning(); }, 10000));
        return !done.isEmpty();
    }

    QString record(const char *program) const
    {
        QFile file(recordDir + QLatin1Char('/') + QLatin1String(program) + QStringLiteral(".log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    bool isRunning(const char *program) const
    {
        return QFile::exists(
            recordDir + QLatin1Char('/') + QLatin1String(program) + QStringLiteral(".running"));
    }

    /// Starts the installed client stub and waits until it holds its marker.
    bool startClient(const QString &executable) const
    {
        if (!QProcess::startDetached(executable, {}))
            return false;
        return QTest::qWaitFor([this]() { return isRunning("kavro-solvek"); }, 20000);
    }

    void stopClient() const
    {
        QFile kill(recordDir + QStringLiteral("/kavro-solvek.kill"));
        kill.open(QIODevice::WriteOnly);
        kill.close();
        // The stop is not checked here.
        static_cast<void>(QTest::qWaitFor([this]() { return !isRunning("kavro-solvek"); }, 20000));
    }

    kstest::TempHome home;
    QByteArray savedTemp;
    QString registryFile;
    QString recordDir;
    QString installerDir;
    QString installerProgram;
    QString packageTree;
    QString package;
};

} // namespace installer_test
