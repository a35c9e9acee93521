#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include "addressbook/iorganization.h"

namespace ks::vpbx::addressbook {

/// One page of an organization search and where it sits in the results.
struct OrganizationsPage
{
    QString cursor;
    OrganizationList organizations;
    qint32 from = 0;
    qint32 limit = 0;
    qint32 page = 0;
    qint32 pages = 0;
    qint32 size = 0;
    qint32 totalRows = 0;
};

using OrganizationsPagePtr = QSharedPointer<OrganizationsPage>;

} // namespace ks::vpbx::addressbook

Q_DECLARE_METATYPE(ks::vpbx::addressbook::OrganizationsPage)
Q_DECLARE_METATYPE(ks::vpbx::addressbook::OrganizationsPagePtr)
