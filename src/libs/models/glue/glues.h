#pragma once

#include "models/glue/callglue.h"
#include "models/glue/errorglue.h"
#include "models/glue/monitorglue.h"
#include "models/glue/statusglue.h"
#include "models/glue/trackerserviceglue.h"
#include "models/glue/uiglue.h"
#include "models/glue/utilityglue.h"

namespace Glue {

/// The glue between the services and the pages (the singletons of "Kavro.Glue"), one set per
/// client: made with the application, before the service hub, whose factory reads the window's
/// state through it.
struct Glues
{
    UiGlue ui;
    CallGlue call;
    ErrorGlue error { &ui };
    TrackerServiceGlue tracker;
    StatusGlue status;
    MonitorGlue monitor;
    UtilityGlue utility;

    explicit Glues(MonitorGlue::Restart restart = {})
        : monitor(std::move(restart))
    {
    }
};

} // namespace Glue
