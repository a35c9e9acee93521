#pragma once

#include <QtCore/QObject>

// The values the auto-attendant rows and schedules hold, as QML enumerations.
namespace Models {

namespace AutoAttendantActionType {
Q_NAMESPACE
enum Value {
    FinishCall = 0,
    AcceptVoiceMail = 1,
    ResendToGroup = 2,
    ResendToEmployee = 3,
    ResendToNumber = 4,
};
Q_ENUM_NS(Value)
} // namespace AutoAttendantActionType

namespace EmailErrorType {
Q_NAMESPACE
enum Value {
    NoneError = 0,
    EmptyEmail = 1,
    IncorrectEmail = 2,
};
Q_ENUM_NS(Value)
} // namespace EmailErrorType

namespace NumberErrorType {
Q_NAMESPACE
enum Value {
    NoneError = 0,
    EmptyNumber = 1,
    IncorrectNumber = 2,
};
Q_ENUM_NS(Value)
} // namespace NumberErrorType

namespace ScheduleRuleType {
Q_NAMESPACE
enum Value {
    All = 0,
    Work = 1,
    Off = 2,
    Sun = 3,
    Mon = 4,
    Tue = 5,
    Wed = 6,
    Thu = 7,
    Fri = 8,
    Sat = 9,
    Direct = 10,
};
Q_ENUM_NS(Value)
} // namespace ScheduleRuleType

} // namespace Models
