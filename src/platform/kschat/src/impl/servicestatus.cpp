/*
 * Replaces the status JSON and signals a change only when it differs.
 */
#include "impl/servicestatus.h"

namespace ks::chat::impl {

bool ServiceStatus::Apply(const QJsonObject &json)
{
    if (json == m_json)
        return false;
    m_json = json;
    emit changed();
    return true;
}

} // namespace ks::chat::impl
