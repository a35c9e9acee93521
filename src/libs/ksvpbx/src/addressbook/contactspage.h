#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include "addressbook/icontact.h"

namespace ks::vpbx::addressbook {

/// One page of a contact search and where it sits in the results.
struct ContactsPage
{
    QString cursor;
    ContactList contacts;
    qint32 from = 0;
    qint32 limit = 0;
    qint32 page = 0;
    qint32 pages = 0;
    qint32 size = 0;
    qint32 totalRows = 0;
    /// The search the page answers, as its caller numbered it (0 when unnumbered).
    quint64 sequence = 0;
};

using ContactsPagePtr = QSharedPointer<ContactsPage>;

} // namespace ks::vpbx::addressbook

Q_DECLARE_METATYPE(ks::vpbx::addressbook::ContactsPage)
Q_DECLARE_METATYPE(ks::vpbx::addressbook::ContactsPagePtr)
