#pragma once

#include "models/autoattendant/autoattendantschedulelistmodel.h"

namespace Models {

/// The phone line's schedule in the settings: the period's ends are each a date with its time
/// or nothing, equal times are allowed, and the schedule id and period switch do not count.
class SettingsScheduleListModel : public Models::AutoAttendantScheduleListModel
{
    Q_OBJECT

public:
    using AutoAttendantScheduleListModel::AutoAttendantScheduleListModel;

    bool canSave() const override;
    bool isEqual(const ScheduleData &a, const ScheduleData &b) const override;
};

} // namespace Models
