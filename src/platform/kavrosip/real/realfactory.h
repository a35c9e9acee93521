#pragma once

#include "sim/simfactory.h"

namespace KavroSIP::Real {

/// The factory of the network back end: the same version as the simulation's, and cores
/// that speak SIP over the network.
class RealFactory final : public Sim::SimFactory
{
public:
    ICore *CreateCore(CoreSettings *settings) override;
};

} // namespace KavroSIP::Real
