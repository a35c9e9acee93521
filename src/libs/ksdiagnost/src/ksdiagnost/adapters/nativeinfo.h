#pragma once

#include "ksdiagnost/adapters/devicesources.h"
#include "ksdiagnost/adapters/inativeinfo.h"

namespace ks::diagnost::adapters {

/// The Linux description: the distribution's name from os-release, the kernel's release,
/// its word size, the login name and the host name.
class NativeInfo : public INativeInfo
{
public:
    explicit NativeInfo(const DeviceSources &sources = DeviceSources());

    bool IsAvailable() const override { return true; }
    unsigned int KernelBits() const override;
    QString Name() const override;
    QString Version() const override;
    QString User() const override;
    QString Computer() const override;

private:
    DeviceSources m_sources;
};

} // namespace ks::diagnost::adapters
