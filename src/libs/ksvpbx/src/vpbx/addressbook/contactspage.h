#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QSharedPointer>

#include "vpbx/addressbook/icontact.h"
#include "vpbx/addressbook/searchpageposition.h"

#include <vpbx/ksvpbx_export.h>

namespace ks::vpbx::addressbook {

/// One page of a contact search.
struct KSVPBX_EXPORT ContactsPage : SearchPagePosition
{
    ContactList contacts;
    /// The search the page answers, as its caller numbered it (0 when unnumbered).
    quint64 sequence = 0;
};

using ContactsPagePtr = QSharedPointer<ContactsPage>;

} // namespace ks::vpbx::addressbook

Q_DECLARE_METATYPE(ks::vpbx::addressbook::ContactsPage)
Q_DECLARE_METATYPE(ks::vpbx::addressbook::ContactsPagePtr)
