/*
 * Declares the permission set, which Apply fills from JSON and the const getters read.
 */
#pragma once

#include "kschat/ipermissions.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>

namespace ks::chat::impl {

class Permissions final : public IPermissions
{
    Q_OBJECT

public:
    /// {"names": [...], "serviceRights": bool}
    bool Apply(const QJsonObject &json);
    QJsonObject ToJson() const;

    bool HasPermission(const QString &name, const QString &scope) const override;
    bool HasServiceRights() const override { return m_serviceRights; }
    QStringList GetPermissions() const override { return m_names; }

private:
    // Keeps the received order and duplicates for ToJson and GetPermissions; m_set holds the same
    // names for fast lookup, so both must change together.
    QStringList m_names;
    QSet<QString> m_set;
    bool m_serviceRights = false;
};

} // namespace ks::chat::impl
