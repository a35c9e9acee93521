/*
 * Builds a contact whose edits are kept and hands it out in a shared pointer.
 */
#include "libks/addressbook/contact.h"

namespace ks::addressbook {

Contact::Contact(QObject *parent)
    : ContactBase(Edits::Kept, parent)
{
}

Contact::~Contact() = default;

IContactPtr Contact::Create()
{
    return IContactPtr(new Contact);
}

} // namespace ks::addressbook
