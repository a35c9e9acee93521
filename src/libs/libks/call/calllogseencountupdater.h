#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include "kschat/types.h"
#include "libks/libks_export.h"

class QTimer;

namespace ks::gui::calllog {

class CallLogWindowState;

/// Marks the missed calls as seen once the main window has shown the call log for a
/// second: a change of the missed count, the window's activation or its tab re-arms the
/// check.
class LIBKS_EXPORT CallLogSeenCountUpdater : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSeenDelayMs = 1000;

    CallLogSeenCountUpdater(const ks::chat::IRecentCallsPtr &callLog, CallLogWindowState *window,
        QObject *parent = nullptr);
    ~CallLogSeenCountUpdater() override;

public slots:
    void SetCallLog(const ks::chat::IRecentCallsPtr &callLog);
    /// Marks the missed calls as seen whatever the window shows.
    void ResetNotSeenCount();

protected slots:
    void UpdateSeenCount();

private slots:
    void StopUpdatingTimer();
    void RestartUpdatingTimer();

private:
    ks::chat::IRecentCallsPtr m_callLog;
    QPointer<CallLogWindowState> m_window;
    QPointer<QTimer> m_updatingTimer;
};

} // namespace ks::gui::calllog
