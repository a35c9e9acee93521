#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QString>

namespace ks::vpbx::addressbook {

/// The shape messenger and social-network accounts share: an id, a kind read once and limited
/// to the known kinds (unknown ones read as the last, "other"), and a user name.
template<typename Interface>
class UserAccountRecord : public Interface
{
public:
    UserAccountRecord(
        const QJsonObject &json, QLatin1String idKey, QLatin1String kindKey, int otherKind)
        : m_json(json)
        , m_idKey(idKey)
    {
        const int kind = json.value(kindKey).toInt(0);
        m_kind = kind <= otherKind ? kind : otherKind;
    }

    QString GetId() const override { return m_json.value(m_idKey).toString(); }
    int GetType() const override { return m_kind; }
    QString GetUserName() const override { return m_json.value(QLatin1String("uname")).toString(); }

private:
    QJsonObject m_json;
    QLatin1String m_idKey;
    qint32 m_kind = 0;
};

} // namespace ks::vpbx::addressbook
