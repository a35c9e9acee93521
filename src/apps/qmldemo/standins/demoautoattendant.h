#pragma once

#include "standins/cannedapi.h"

namespace demo {

/// A signed-in session whose web API answers the auto-attendant from fixed data: two rules
/// («Рабочее время» to voice mail on working days, «Выходные» to bob on days off), two
/// personal melodies and a system one, and two forwarding groups. Edits are not stored.
class DemoAutoAttendantEnvironment : public CannedApiEnvironment
{
    Q_OBJECT

public:
    explicit DemoAutoAttendantEnvironment(QObject *parent = nullptr);
};

} // namespace demo
