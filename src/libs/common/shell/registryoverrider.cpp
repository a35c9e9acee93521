#include "common/shell/registryoverrider.h"

#include <new>

#include "common/logger/logger.h"
#include "desktop/registry.h"

KS_LOG_CATEGORY("common.shell");

namespace common {

namespace {

QString errorCode(long code)
{
    return QStringLiteral("%1").arg(code, 8, 16, QLatin1Char(' '));
}

} // namespace

class RegistryOverriderImpl
{
public:
    RegistryOverriderImpl(const QString &srcKey, const QString &dstKey, const QString &subKey)
    {
        // Opening a key below an unknown root fails the way an invalid handle does.
        if (!desktop::Registry::IsPredefinedKey(dstKey)) {
            LOG_ERROR() << "Failed to open dstKey: 0x"
                        << errorCode(desktop::Registry::InvalidKeyError);
            return;
        }
        const long result =
            desktop::Registry::OverridePredefinedKey(srcKey, dstKey + QLatin1Char('\\') + subKey);
        if (result != 0) {
            LOG_ERROR() << "Failed to override srcKey: 0x" << errorCode(result);
            return;
        }
        m_overridden = srcKey;
    }

    ~RegistryOverriderImpl()
    {
        if (m_overridden.isEmpty())
            return;
        LOG_DEBUG() << "Restoring ovveridden key";
        desktop::Registry::RestorePredefinedKey(m_overridden);
    }

private:
    QString m_overridden;
};

RegistryOverrider::RegistryOverrider(
    const QString &srcKey, const QString &dstKey, const QString &subKey)
    : m_impl(CreateRegistryOverriderImpl(srcKey, dstKey, subKey))
{
}

RegistryOverrider::~RegistryOverrider()
{
    Destroy(m_impl);
}

RegistryOverriderImpl *RegistryOverrider::CreateRegistryOverriderImpl(
    const QString &srcKey, const QString &dstKey, const QString &subKey)
{
    return new (std::nothrow) RegistryOverriderImpl(srcKey, dstKey, subKey);
}

void RegistryOverrider::Destroy(RegistryOverriderImpl *impl)
{
    delete impl;
}

} // namespace common
