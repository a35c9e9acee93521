#include "libks/tracker/itrackerservice.h"

namespace ks::tracker {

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

} // namespace ks::tracker
