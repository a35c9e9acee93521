/*
 * Turns the signals of an installer engine into analytics events sent through the borrowed
 * Implementer. SetInstaller() chooses the engine to listen to, the slots pass an action name to
 * Send(), and IsTracked() decides at that moment whether the event goes out. Finish() is the last
 * step and leads to `finished`.
 */
#include "tracker/observer.h"

#include "core/iinstaller.h"
#include "kstracker/itracker.h"
#include "tracker/implementer.h"

namespace ks::tracker {

namespace {
constexpr int kSendIntervalMs = 1000;
}

Observer::Observer(Implementer *implementer, QObject *parent)
    : QObject(parent)
    , m_implementer(implementer)
{
    if (const auto tracker = m_implementer->Tracker()) {
        tracker->SetSendInterval(kSendIntervalMs);
        connect(tracker.get(), &ITracker::finished, this, &Observer::finished);
    }
}

void Observer::SetInstaller(const QSharedPointer<installer::IInstaller> &engine)
{
    // Setting the same engine again must not connect the signals twice, or one failure would send
    // two events.
    if (engine == m_engine)
        return;
    // The old engine may live on through other shared pointers, so its signals are cut before it
    // is replaced. A null engine just stops the listening.
    if (m_engine)
        m_engine->disconnect(this);
    m_engine = engine;
    if (!m_engine)
        return;
    using installer::IInstaller;
    connect(m_engine.get(), &IInstaller::install, this, &Observer::OnInstallationStart);
    connect(m_engine.get(), &IInstaller::progress, this, &Observer::OnInstallationProgress);
    connect(m_engine.get(), &IInstaller::failed, this, &Observer::OnInstallationFailed);
    connect(m_engine.get(), &IInstaller::abort, this, &Observer::OnInstallationAbort);
    connect(m_engine.get(), &IInstaller::finished, this, &Observer::OnInstallationFinished);
}

// Without a tracker the signal is emitted inside this call, so a caller has to connect to
// `finished` beforehand.
void Observer::Finish(int timeoutMs)
{
    if (const auto tracker = m_implementer->Tracker())
        tracker->FlushAndFinish(timeoutMs);
    else
        Q_EMIT finished();
}

bool Observer::IsTracked() const
{
    return m_engine && m_engine->Mode() == installer::IInstaller::ModeInstall &&
        !m_engine->PreviousInstallationFound();
}

void Observer::Send(const char *action)
{
    if (IsTracked())
        m_implementer->SendEvent(QStringLiteral("installer"), QLatin1String(action));
}

void Observer::OnInstallationStart()
{
    m_startSent = false;
}

// Progress values 0, 5 and 10 give one InstallStart, at the 0; the next `install` signal clears
// the flag for another run.
void Observer::OnInstallationProgress(int)
{
    if (m_startSent)
        return;
    Send("InstallStart");
    m_startSent = true;
}

void Observer::OnInstallationFailed(int, const QString &)
{
    Send("InstallError");
}

void Observer::OnInstallationAbort()
{
    Send("InstallCanceled");
}

void Observer::OnInstallationFinished()
{
    Send("InstallFinish");
}

} // namespace ks::tracker
