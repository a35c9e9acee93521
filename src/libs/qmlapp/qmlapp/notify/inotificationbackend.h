#pragma once

#include <QtCore/QObject>

#include "qmlapp/notify/notificationdata.h"

namespace ks::gui::notify {

/// A way to show notices (QML pop-ups, desktop notifications). The caller numbers the
/// notices; closed is the only signal after which it forgets one, sent once at most.
class INotificationBackend : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~INotificationBackend() override = default;

    /// The presenter can show notices now.
    virtual bool IsAvailable() const = 0;
    /// True when the notice is on screen or handed to the desktop; false keeps nothing and
    /// sends nothing for it.
    virtual bool Show(const NotificationData &notice) = 0;
    virtual void Close(int id) = 0;
    virtual void CloseAll() = 0;
    virtual void RaiseAll() = 0;

signals:
    /// Carry out the notice's own click behaviour.
    void activated(int id);
    /// A click, with the action, for when the caller no longer holds the notice.
    void activatedAction(int id, const ks::gui::notify::NotificationAction &action);
    /// The desktop failed to show a notice that Show accepted.
    void failed(int id);
    void closed(int id);
};

} // namespace ks::gui::notify
