#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

#include "kschat/iconversation.h"
#include "kschat/imessage.h"
#include "kschat/types.h"
#include "libks/libks_export.h"

class QTimer;

namespace ks::gui::history {

/// Marks an incoming message seen once it has been on screen for 900 ms in the active main
/// window, 100 ms after that (or at once when it leaves the screen after the 900 ms). The
/// message item drives it; the owner connects the window's activation and tab changes to
/// `StartTimerIfVisible` and `setSeen` to the message's marking.
class LIBKS_EXPORT MessageSeenStatusUpdater : public QObject
{
    Q_OBJECT

public:
    static constexpr int kShownMs = 900;
    static constexpr int kSeenMs = 100;

    /// windowActive: the main window is active; empty counts as never.
    explicit MessageSeenStatusUpdater(
        std::function<bool()> windowActive, QObject *parent = nullptr);
    ~MessageSeenStatusUpdater() override;

signals:
    void setSeenLater();
    void setSeen(ks::chat::IMessagePtr message);

public slots:
    void SetMessage(ks::chat::IMessagePtr message);
    void SetMessageIsVisible(bool on);
    void StartTimerIfVisible();

protected slots:
    void OnIndexWidgetShownTimeout();
    void OnIndexWidgetShown();
    void OnIndexWidgetHided();
    void OnSeenTimerTimeout();
    void SetSeen();

private:
    bool SeenConditionHolds() const;

    std::function<bool()> m_windowActive;
    QPointer<QTimer> m_shownTimer;
    QPointer<QTimer> m_seenTimer;
    bool m_visible = false;
    ks::chat::IMessagePtr m_message;
};

} // namespace ks::gui::history
