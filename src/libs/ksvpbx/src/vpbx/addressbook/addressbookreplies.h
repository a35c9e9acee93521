#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

#include "vpbx/addressbook/contactspage.h"
#include "vpbx/addressbook/icontact.h"
#include "vpbx/addressbook/icontactsource.h"
#include "vpbx/addressbook/organizationspage.h"
#include "vpbx/ksvpbx_export.h"

namespace ks::vpbx::addressbook {

/// The readers of the address-book service's replies: each takes whatever object the service
/// sent and keeps the items that are objects.
KSVPBX_EXPORT ContactList ContactsOf(const QJsonArray &items);
KSVPBX_EXPORT OrganizationList OrganizationsOf(const QJsonArray &items);
KSVPBX_EXPORT ContactsPagePtr ContactsPageOf(const QJsonObject &json, quint64 sequence);
KSVPBX_EXPORT OrganizationsPagePtr OrganizationsPageOf(const QJsonObject &json);
KSVPBX_EXPORT ContactSourceList SourcesOf(const QJsonObject &json);

/// What a reply to a contact write says, item by item.
struct KSVPBX_EXPORT ContactResults
{
    ContactList returned;
    QList<int> codes;
};

KSVPBX_EXPORT ContactResults ContactResultsOf(const QJsonObject &json);

} // namespace ks::vpbx::addressbook
