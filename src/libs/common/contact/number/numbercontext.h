#pragma once

#include "common/contact/number/inumbercontext.h"

namespace common::contact::number {

/// The simple number context made by CreateInstance; immutable after construction.
class NumberContext final : public INumberContext
{
    Q_OBJECT

public:
    NumberContext(const QString &number, const QString &domain, const QString &suffix);

    QString DialString() const override;
    QString DisplayString() const override;
    int Type() const override;
    QString Address() const override;
    QString Number() const override;
    QString Domain() const override;
    QString Extension() const override;

    /// Whether the domain is the provider's SIP domain or one of its sub-domains.
    static bool IsProviderDomain(const QString &domain);

private:
    QString m_number;
    QString m_domain;
    QString m_suffix;
    int m_kind = Phone;
};

} // namespace common::contact::number
