/*
 * Specialises the general contact number for external phones by overriding its types, text
 * cleaning and type mapping; objects come from Create or Clone.
 */
#pragma once

#include "libks/addressbook/contactnumber.h"

namespace ks::addressbook {

class LIBKS_EXPORT ExternalPhoneNumber : public ContactNumber
{
public:
    static IContactNumberPtr Create(const QString &number, int type);
    // Forwards to the int overload, so both ways of creating a number share one path.
    static IContactNumberPtr Create(const QString &number, NumberType type)
    {
        return Create(number, int(type));
    }

    IContactNumberPtr Clone() const override;
    QList<int> GetAvailableTypes() const override;
    int GetDefaultType() const override;
    bool IsExternal() const override;

protected:
    QString CleanNumber(const QString &number) const override;
    QString CleanComment(const QString &comment) const override;
    int MapType(int type) const override;
};

} // namespace ks::addressbook
