#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QWeakPointer>

#include <functional>

#include "phone/call/icall.h"

namespace ks::gui::callcard {
class FloatingWidgetDisposer;
}

namespace Glue {
class UiGlue;
}

namespace Models {

class FloatingCallPosition;

/// Decides when one call's floating window shows, from the call's state changes and from
/// where the user looks, and hands the window to the placement managers.
class FloatingCallController : public QObject
{
    Q_OBJECT

public:
    /// What places the windows and whether a first ringing window comes to the front; every
    /// member may be empty.
    struct Placement
    {
        /// Places the windows of every call but ringing incoming ones.
        QPointer<ks::gui::callcard::FloatingWidgetDisposer> first;
        /// Places the windows of ringing incoming calls.
        QPointer<ks::gui::callcard::FloatingWidgetDisposer> second;
        /// The profile setting "ActivateCall".
        std::function<bool()> activateCall;
        /// Brings a shown window to the front; the window system's activation when empty.
        std::function<void(QObject *window)> activate;
    };

    /// Delay before a just-answered incoming call's window shows again, placed anew.
    static constexpr int kAnsweredShowDelayMs = 800;
    static constexpr int kShowDelayMs = 20;

    explicit FloatingCallController(
        Placement placement, Glue::UiGlue *ui = nullptr, QObject *parent = nullptr);
    ~FloatingCallController() override;

    void setCall(const ks::phone::ICallPtr &call);
    void setPositioner(FloatingCallPosition *positioner);
    /// The call the main window's call card shows.
    void setCurrentCall(const ks::phone::ICallPtr &call);

    FloatingCallPosition *positioner() const;
    bool isShown() const { return m_shown; }

public slots:
    void setCallcardIsFocused(bool on);
    void setCallpageIsFocused(bool on);
    void setUserIsOccupied(bool on);

private slots:
    void onCallChanged();

public slots:
    void updateVisibility();
    void updateCallState(
        ks::phone::ICall::CallState oldState, ks::phone::ICall::CallState newState);
    void showWithDelay(int ms);
    void hideWithDelay(int ms = 0);
    void unregisterPositioner();

private:
    void FirstEvaluation();
    void Hide();
    ks::phone::ICall::CallState State() const;

    Placement m_placement;
    QWeakPointer<ks::phone::ICall> m_call;
    QWeakPointer<ks::phone::ICall> m_currentCall;
    QPointer<FloatingCallPosition> m_positioner;
    ks::phone::ICall::CallState m_lastState = ks::phone::ICall::NONE;
    bool m_callcardFocused = true;
    bool m_callpageFocused = true;
    bool m_shown = false;
    bool m_closedWhileIncoming = false;
    bool m_endedAfterTalk = false;
    bool m_userOccupied = false;
    bool m_firstShow = true;
    bool m_activateOnShow = false;
    bool m_initialized = false;
};

} // namespace Models
