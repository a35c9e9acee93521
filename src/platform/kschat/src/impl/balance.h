#pragma once

#include "kschat/ibalance.h"

#include <QtCore/QJsonObject>

namespace ks::chat::impl {

class Balance final : public IBalance
{
    Q_OBJECT

public:
    /// {"has", "amount", "currency"}
    bool Apply(const QJsonObject &json);
    QJsonObject ToJson() const { return m_json; }

    bool HasBalance() const override { return m_json.value(QStringLiteral("has")).toBool(); }
    double GetAmount() const override { return m_json.value(QStringLiteral("amount")).toDouble(); }
    QString GetCurrency() const override
    {
        return m_json.value(QStringLiteral("currency")).toString();
    }

private:
    QJsonObject m_json;
};

} // namespace ks::chat::impl
