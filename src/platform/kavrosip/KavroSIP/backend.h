#pragma once

#include "KavroSIP/export.h"

namespace KavroSIP {

/// Which stack the entry point hands out: the scripted world in the process (KavroSIP/test.h)
/// or SIP and RTP over the network.
enum class Backend { Simulation, Network };

/// Chooses the back end of the cores created from now on. Without a choice the environment
/// variable KAVROSIP_BACKEND ("network" or "simulation") decides, else the simulation.
KVSIP_API void SetBackend(Backend backend);
KVSIP_API Backend GetBackend();
/// "network" and "simulation"; false for any other text.
KVSIP_API bool ParseBackend(const char *text, Backend *backend);

} // namespace KavroSIP
