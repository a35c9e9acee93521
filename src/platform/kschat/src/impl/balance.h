/*
 * Reads the balance from the kept JSON on every call, with missing fields giving false, zero or an
 * empty string.
 */
#pragma once

#include "impl/jsonbacked.h"
#include "kschat/ibalance.h"

#include <QtCore/QJsonObject>

namespace ks::chat::impl {

class Balance final : public JsonBacked<IBalance>
{
    Q_OBJECT

public:
    // Kept as {"has", "amount", "currency"}.
    bool HasBalance() const override { return m_json.value(QStringLiteral("has")).toBool(); }
    // Zero may also mean that no amount is there; HasBalance reads a separate field.
    double GetAmount() const override { return m_json.value(QStringLiteral("amount")).toDouble(); }
    QString GetCurrency() const override
    {
        return m_json.value(QStringLiteral("currency")).toString();
    }
};

} // namespace ks::chat::impl
