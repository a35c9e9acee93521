#pragma once

#include <QtCore/QList>

#include "libks/addressbook/icontact.h"

namespace Models {

/// The position of the first non-null entry with the contact's id, or -1.
int indexOfContact(
    const QList<ks::addressbook::IContactPtr> &list, const ks::addressbook::IContactPtr &contact);

} // namespace Models
