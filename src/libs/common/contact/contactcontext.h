/*
 * Declares a context that stores just a number object and a name, and derives its answers from
 * them. Both can be exchanged during its lifetime.
 */
#pragma once

#include "common/contact/icontactcontext.h"
#include "common/contact/number/inumbercontext.h"

namespace common::contact {

/// The simple contact context made by CreateInstance: no address-book contact behind it.
class ContactContext final : public IContactContext
{
    Q_OBJECT

public:
    ContactContext(QSharedPointer<number::INumberContext> number, const QString &name);

    QImage &Avatar(QImage &image) const override;
    bool HasContact() const override;
    QString DisplayName() const override;
    QString DialString() const override;
    QString DisplayString() const override;
    int NumberType() const override;
    QString Name() const override;
    QString Ringtone() const override;
    QString Address() const override;
    QString Number() const override;
    QString Domain() const override;
    QString Extension() const override;

    // Emits changed() on every call, even when the new values equal the old.
    void Retarget(QSharedPointer<number::INumberContext> number, const QString &name);

private:
    // May be null: the getters then return empty strings and the Phone kind.
    QSharedPointer<number::INumberContext> m_number;
    QString m_name;
    QString m_secondName;
};

} // namespace common::contact
