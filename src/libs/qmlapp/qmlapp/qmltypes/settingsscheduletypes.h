#pragma once

#include <QtQml/qqml.h>

#include "models/autoattendant/settingsschedulelistmodel.h"

// Solvek.Settings: the phone line's schedule, edited with the auto-attendant's schedule dialog.
namespace QmlApp {

struct SettingsScheduleBaseType
{
    Q_GADGET
    QML_FOREIGN(Models::AutoAttendantScheduleListModel)
    QML_ANONYMOUS
};

struct SettingsScheduleListModelType
{
    Q_GADGET
    QML_FOREIGN(Models::SettingsScheduleListModel)
    QML_NAMED_ELEMENT(SettingsScheduleListModel)
};

} // namespace QmlApp
