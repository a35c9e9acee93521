/*
 * Replaces the kept balance and emits changed only when the JSON differs.
 */
#include "impl/balance.h"

namespace ks::chat::impl {

bool Balance::Apply(const QJsonObject &json)
{
    if (json == m_json)
        return false;
    m_json = json;
    emit changed();
    return true;
}

} // namespace ks::chat::impl
