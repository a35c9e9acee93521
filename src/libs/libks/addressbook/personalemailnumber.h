/*
 * A contact number holding an e-mail address: it replaces the offered types, the default type and
 * the text clean-up of ContactNumber.
 */
#pragma once

#include "libks/addressbook/contactnumber.h"

namespace ks::addressbook {

class LIBKS_EXPORT PersonalEMailNumber : public ContactNumber
{
public:
    static IContactNumberPtr Create(const QString &number, int type);
    // Goes through the int version, so both build entries alike.
    static IContactNumberPtr Create(const QString &number, NumberType type)
    {
        return Create(number, int(type));
    }

    IContactNumberPtr Clone() const override;
    QList<int> GetAvailableTypes() const override;
    int GetDefaultType() const override;

protected:
    QString CleanNumber(const QString &number) const override;
};

} // namespace ks::addressbook
