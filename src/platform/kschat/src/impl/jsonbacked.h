#pragma once

#include <QtCore/QJsonObject>

namespace ks::chat::impl {

/// An object kept as the service's JSON, whose interface announces changes with changed().
template<typename Interface>
class JsonBacked : public Interface
{
public:
    JsonBacked() = default;
    explicit JsonBacked(const QJsonObject &json)
        : m_json(json)
    {
    }

    /// Takes the service's JSON; true (after changed) when it differs from the kept one.
    bool Apply(const QJsonObject &json)
    {
        if (json == m_json)
            return false;
        m_json = json;
        emit this->changed();
        return true;
    }
    QJsonObject ToJson() const { return m_json; }

protected:
    QJsonObject m_json;
};

} // namespace ks::chat::impl
