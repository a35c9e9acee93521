#pragma once

#include <QtQml/qqml.h>

#include "qmlapp/notify/qmlnotificationbackend.h"

// Solvek.Notifications: the back end of the client's own pop-up notices, which its pop-ups
// call back.
namespace QmlApp {

struct NotificationBackendType
{
    Q_GADGET
    QML_FOREIGN(ks::gui::notify::QmlNotificationBackend)
    QML_NAMED_ELEMENT(NotificationBackend)
};

} // namespace QmlApp
