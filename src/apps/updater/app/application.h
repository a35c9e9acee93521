#pragma once

#include <memory>

#include "app/updateroptions.h"
#include "ksgui/app/application.h"

namespace updater {
class IUpdater;
}

namespace ks::updater {

class InstanceMarker;
class UpdaterCallback;
class UpdaterWidget;
struct QueuedStart;

/// The updater program. Check mode ("--check-update") lets the engine check the release
/// channel and assemble a new package in a temporary download folder, then has the
/// package's own updater started in install mode; install mode ("--pathToTmpDir" and
/// "--pathToApp") installs that package over the installed program. Either way the client
/// is started again ("--skip-update") once the updater has ended; "--kill" asks a running
/// updater to quit.
class Application : public common::app::Application
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);
    ~Application() override;

    int run() override;
    QString GetLangFilePrefix() const override;
    QString PackageName() const override;

private slots:
    void OnQuit();
    void OnUpdaterFailed();
    void OnUpdaterFinished();

private:
    int RunUpdate();
    bool CreateUpdaterCore();
    void InitializeInterface();
    void RunPackageApplication(bool useExecutor);
    void Queue(const QueuedStart &start);
    void SaveUninstall();
    void RemoveDownload();
    /// The download folder, made the first time it is asked for when none was given.
    QString TmpDirPath();
    QString AppPackagePath() const;
    static QString BuildVersion();

    UpdaterOptions m_options;
    QString m_tmpDirPath;
    std::unique_ptr<InstanceMarker> m_instanceMarker;
    std::unique_ptr<UpdaterCallback> m_callback;
    std::unique_ptr<UpdaterWidget> m_window;
    ::updater::IUpdater *m_engine = nullptr;
    bool m_removeDownloadAtExit = false;
    bool m_queued = false;
};

} // namespace ks::updater
