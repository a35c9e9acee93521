#pragma once

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>

namespace ks::installer {
class IInstaller;
}

namespace ks::tracker {

class Implementer;

/// Reports fresh installations: their start (first progress), end, failure or cancel.
/// Upgrades, refused installations and uninstallations are not reported.
class Observer : public QObject
{
    Q_OBJECT

public:
    /// The back end is borrowed and must outlive the observer.
    explicit Observer(Implementer *implementer, QObject *parent = nullptr);

    void SetInstaller(const QSharedPointer<installer::IInstaller> &engine);
    /// Flushes the events within the time-out; `finished` follows (at once without a tracker).
    void Finish(int timeoutMs);
    bool IsTracked() const;

signals:
    void finished();

public slots:
    void OnInstallationStart();
    void OnInstallationProgress(int value);
    void OnInstallationFailed(int error, const QString &text);
    void OnInstallationAbort();
    void OnInstallationFinished();

private:
    void Send(const char *action);

    Implementer *m_implementer;
    QSharedPointer<installer::IInstaller> m_engine;
    bool m_startSent = false;
};

} // namespace ks::tracker
