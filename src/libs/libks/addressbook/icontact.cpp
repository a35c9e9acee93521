/*
 * Fallbacks for contact kinds without their own version: the alternative id is the main id, a
 * status change is ignored and the contact counts as not deleted.
 */
#include "libks/addressbook/icontact.h"

namespace ks::addressbook {

IContact::IContact(QObject *parent)
    : QObject(parent)
{
}

IContact::~IContact() = default;

QString IContact::GetAltId() const
{
    return GetId();
}

void IContact::SetAltId(const QString &id)
{
    // Changes the main id, since by default there is no separate alternative one.
    SetId(id);
}

bool IContact::ReservedQuery1() const
{
    return false;
}

bool IContact::ReservedQuery2() const
{
    return true;
}

bool IContact::ReservedQuery3() const
{
    return true;
}

void IContact::SetStatus(int) { }

bool IContact::IsDeleted() const
{
    return false;
}

} // namespace ks::addressbook
