#pragma once

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>

#include <functional>

namespace ks::installer {

class IInstaller;

/// Drives the engine without a window and ends the program with a code that tells a
/// calling script how it went: 0 installed, 1 installed over an earlier installation,
/// 2 a client runs, 3 the same version, 4 a newer version, 5 aborted or no engine,
/// -1 or the archiver's code when unpacking failed. An uninstall runs to its end (0).
class SilentAssistant : public QObject
{
    Q_OBJECT

public:
    /// Ends the program with the code (the application's Quit).
    using QuitFunction = std::function<void(int)>;

    SilentAssistant(
        const QSharedPointer<IInstaller> &engine, QuitFunction quit, QObject *parent = nullptr);

signals:
    void start();

private slots:
    void OnStart();
    void OnInstallationStart();
    void OnUninstallationStart();
    void OnInstallationFailed(int error, const QString &text);
    void OnInstallationAbort();
    void OnInstallationStatus(const QString &text);
    void OnInstallationFinished();
    void OnUninstallationFinished(const QString &text);

private:
    QSharedPointer<IInstaller> m_engine;
    QuitFunction m_quit;
};

} // namespace ks::installer
