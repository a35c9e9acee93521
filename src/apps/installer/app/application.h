#pragma once

#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtWidgets/QWidget>

#include <memory>

#include "ksgui/app/application.h"

namespace ks::tracker {
class Implementer;
class Observer;
} // namespace ks::tracker

namespace ks::installer {

class IInstaller;

/// The installer program: chooses between the silent assistant and the wizard, owns the
/// engine and the analytics observer, and leaves its event loop only after the observer
/// has flushed its events.
class Application : public common::app::Application
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);
    ~Application() override;

    int run() override;
    QString GetLangFilePrefix() const override;

    /// Ends the program with the code; only the first call (or OnAbort) counts.
    void Quit(int exitCode);
    int ExitCode() const { return m_exitCode; }

signals:
    void quitting();

public slots:
    void OnTrackerFinished();
    void OnAbort();

private:
    void ApplySilentLanguage();

    std::unique_ptr<tracker::Implementer> m_implementer;
    std::unique_ptr<tracker::Observer> m_observer;
    QSharedPointer<IInstaller> m_engine;
    QPointer<QWidget> m_window;
    int m_exitCode = 0;
    bool m_finishing = false;
};

} // namespace ks::installer
