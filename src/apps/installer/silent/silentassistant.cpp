#include "silent/silentassistant.h"

#include <QtCore/QCoreApplication>

#include "common/logger/logger.h"
#include "core/iinstaller.h"

KS_LOG_CATEGORY("installer.silent")

namespace ks::installer {

SilentAssistant::SilentAssistant(
    const QSharedPointer<IInstaller> &engine, QuitFunction quit, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_quit(std::move(quit))
{
    connect(this, &SilentAssistant::start, this, &SilentAssistant::OnStart, Qt::QueuedConnection);
    if (m_engine) {
        IInstaller *e = m_engine.get();
        connect(e, &IInstaller::install, this, &SilentAssistant::OnInstallationStart);
        connect(e, &IInstaller::uninstall, this, &SilentAssistant::OnUninstallationStart);
        connect(e, &IInstaller::failed, this, &SilentAssistant::OnInstallationFailed);
        connect(e, &IInstaller::status, this, &SilentAssistant::OnInstallationStatus);
        connect(e, &IInstaller::finished, this, &SilentAssistant::OnInstallationFinished);
        connect(
            e, &IInstaller::uninstallFinished, this, &SilentAssistant::OnUninstallationFinished);
        if (QCoreApplication::instance())
            connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, e,
                &IInstaller::Finish);
        connect(e, &IInstaller::abort, this, &SilentAssistant::OnInstallationAbort);
    }
    Q_EMIT start();
}

void SilentAssistant::OnStart()
{
    if (!m_engine) {
        LOG_CRIT() << "Installer instance is null!";
        m_quit(5);
        return;
    }
    m_engine->Start();
}

void SilentAssistant::OnInstallationStart()
{
    m_engine->Install();
}

void SilentAssistant::OnUninstallationStart()
{
    // "--silent --uninstall" asks for an uninstall without questions.
    m_engine->Uninstall();
}

void SilentAssistant::OnInstallationStatus(const QString &text)
{
    LOG_INFO() << "Status '" << text << "'";
}

void SilentAssistant::OnInstallationFailed(int error, const QString &text)
{
    LOG_ERROR() << "Installation failed with error (" << error << "), message='" << text << "'.";
    m_quit(error);
}

void SilentAssistant::OnInstallationAbort()
{
    LOG_ERROR() << "Installation aborted";
    m_quit(5);
}

void SilentAssistant::OnInstallationFinished()
{
    LOG_INFO() << "Installation finished!";
    m_quit(m_engine->PreviousInstallationFound() ? 1 : 0);
}

void SilentAssistant::OnUninstallationFinished(const QString &text)
{
    LOG_INFO() << "Uninstallation finished: " << text;
    m_quit(0);
}

} // namespace ks::installer
