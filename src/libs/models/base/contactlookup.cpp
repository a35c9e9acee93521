/*
 * Finds a contact by comparing ids rather than pointers, so a different object with the same id
 * also matches.
 */
#include "models/base/contactlookup.h"

namespace Models {

int indexOfContact(
    const QList<ks::addressbook::IContactPtr> &list, const ks::addressbook::IContactPtr &contact)
{
    if (!contact)
        return -1;
    const QString id = contact->GetId();
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i) && list.at(i)->GetId() == id)
            return i;
    }
    return -1;
}

} // namespace Models
