/*
 * Narrows the general e-mail number to a single available type that is also the default, marks it
 * as external and overrides how its texts are cleaned.
 */
#pragma once

#include "libks/addressbook/emailcontactnumber.h"

namespace ks::addressbook {

class LIBKS_EXPORT ExternalEMailNumber : public EMailContactNumber
{
public:
    static IContactNumberPtr Create(const QString &number);

    IContactNumberPtr Clone() const override;
    QList<int> GetAvailableTypes() const override;
    int GetDefaultType() const override;
    bool IsExternal() const override;

protected:
    QString CleanNumber(const QString &number) const override;
    QString CleanComment(const QString &comment) const override;
};

} // namespace ks::addressbook
