/*
 * Gives QML five settings classes and three enumeration namespaces under their own names. The
 * wrappers are never instantiated for this: the build reads their macros and registers the foreign
 * type in their place. None is a singleton, so each declaration in a page makes a separate object.
 */
#pragma once

#include <QtQml/qqml.h>

#include "qmlapp/settings/notificationspagehandler.h"
#include "qmlapp/settings/outgoinglinesmodel.h"
#include "qmlapp/settings/phonelinesmodel.h"
#include "qmlapp/settings/profilepagehandler.h"
#include "qmlapp/settings/ringtonemodel.h"

// Solvek.Settings: the Profile, telephony and Notifications pages' handlers and models.
namespace QmlApp {

struct ProfilePageHandlerType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::ProfilePageHandler)
    QML_NAMED_ELEMENT(ProfilePageHandler)
};

struct PhoneLinesModelType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::PhoneLinesModel)
    QML_NAMED_ELEMENT(PhoneLinesModel)
};

struct OutgoingLinesModelType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::OutgoingLinesModel)
    QML_NAMED_ELEMENT(OutgoingLinesModel)
};

struct NotificationsPageHandlerType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::NotificationsPageHandler)
    QML_NAMED_ELEMENT(NotificationsPageHandler)
};

struct RingtoneModelType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::RingtoneModel)
    QML_NAMED_ELEMENT(RingtoneModel)
};

namespace ProfileStatusEnums {
// Q_NAMESPACE gives this wrapper the meta-object that the registration macros attach to. It
// declares no enumerators itself; QML sees those that the foreign namespace exports with
// Q_ENUM_NS.
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(QmlApp::ProfileStatus)
QML_NAMED_ELEMENT(ProfileStatus)
} // namespace ProfileStatusEnums

namespace SchemeTypeEnums {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(QmlApp::SchemeType)
QML_NAMED_ELEMENT(SchemeType)
} // namespace SchemeTypeEnums

namespace EmailNotificationPeriodEnums {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(QmlApp::EmailNotificationPeriod)
QML_NAMED_ELEMENT(EmailNotificationPeriod)
} // namespace EmailNotificationPeriodEnums

} // namespace QmlApp
