#pragma once

#include <QtCore/QString>

#include "common/kscommon_export.h"

namespace common {

class RegistryOverriderImpl;

/// Redirects one predefined registry key of the process (such as "HKEY_CLASSES_ROOT")
/// to a key below another predefined key for as long as the object lives. Failures are
/// logged and leave the registry view unchanged.
class KSCOMMON_EXPORT RegistryOverrider
{
public:
    RegistryOverrider(const QString &srcKey, const QString &dstKey, const QString &subKey);
    virtual ~RegistryOverrider();

    RegistryOverrider(const RegistryOverrider &) = delete;
    RegistryOverrider &operator=(const RegistryOverrider &) = delete;

private:
    static RegistryOverriderImpl *CreateRegistryOverriderImpl(
        const QString &srcKey, const QString &dstKey, const QString &subKey);
    static void Destroy(RegistryOverriderImpl *impl);

    RegistryOverriderImpl *m_impl;
};

} // namespace common
