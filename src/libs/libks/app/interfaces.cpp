#include "libks/app/iloginservice.h"
#include "libks/app/isettingsmanager.h"
#include "libks/app/itrackerservice.h"
#include "libks/app/iupdateservice.h"

// Out-of-line destructors: one home for the virtual tables of the seams.
namespace ks::app {

ILoginService::~ILoginService() = default;
ISettingsManager::~ISettingsManager() = default;
IUpdateService::~IUpdateService() = default;
ITrackerService::~ITrackerService() = default;

void ITrackerService::SetCommonParameter(const QString &name, const QVariant &value)
{
    const bool empty = !value.isValid() ||
        (value.metaType().id() == QMetaType::QString && value.toString().isEmpty());
    if (empty)
        m_commonParameters.remove(name);
    else
        m_commonParameters.insert(name, value);
}

} // namespace ks::app
