#pragma once

#include <cstdint>

#include "KavroSIP/core.h"
#include "KavroSIP/export.h"
#include "KavroSIP/ids.h"

namespace KavroSIP {

struct CoreSettings;

class KVSIP_API IFactory : public IReference
{
public:
    static constexpr const char *IID = Iid::Factory;
    virtual int GetVersion(
        uint32_t *major, uint32_t *minor, uint32_t *build, uint32_t *revision) = 0;
    /// Referenced core, or null with the reason in settings->errorCode.
    virtual ICore *CreateCore(CoreSettings *settings) = 0;

protected:
    ~IFactory() = default;
};

} // namespace KavroSIP

/// Entry point: 0 with a referenced object in *out, else non-zero.
extern "C" KVSIP_API int kvsip_get_interface(const char *iid, void **out);
