#pragma once

#include "standins/cannedapi.h"

namespace demo {

/// A signed-in session whose web API answers the SMS mailing lists from fixed lists: three
/// lists, the first with two finished messages whose recipients got one delivered and one
/// lost.
class DemoSmsEnvironment : public CannedApiEnvironment
{
    Q_OBJECT

public:
    explicit DemoSmsEnvironment(QObject *parent = nullptr);
};

} // namespace demo
