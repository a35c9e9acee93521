/*
 * A contact number that can only be an e-mail address entry: it overrides the type rules and
 * inherits storage.
 */
#pragma once

#include "libks/addressbook/contactnumber.h"

namespace ks::addressbook {

class LIBKS_EXPORT EMailContactNumber : public ContactNumber
{
public:
    static IContactNumberPtr Create(const QString &number);

    IContactNumberPtr Clone() const override;
    QList<int> GetAvailableTypes() const override;
    int GetDefaultType() const override;
};

} // namespace ks::addressbook
