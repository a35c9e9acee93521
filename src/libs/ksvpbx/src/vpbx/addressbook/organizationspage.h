#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QSharedPointer>

#include "vpbx/addressbook/iorganization.h"
#include "vpbx/addressbook/searchpageposition.h"

#include <vpbx/ksvpbx_export.h>

namespace ks::vpbx::addressbook {

/// One page of an organization search.
struct KSVPBX_EXPORT OrganizationsPage : SearchPagePosition
{
    OrganizationList organizations;
};

using OrganizationsPagePtr = QSharedPointer<OrganizationsPage>;

} // namespace ks::vpbx::addressbook

Q_DECLARE_METATYPE(ks::vpbx::addressbook::OrganizationsPage)
Q_DECLARE_METATYPE(ks::vpbx::addressbook::OrganizationsPagePtr)
