#pragma once

#include <QtCore/QString>

#include <vpbx/ksvpbx_export.h>

namespace ks::vpbx::addressbook {

/// Where one page of search results sits, as the service reports it; the cursor fetches the
/// pages around it.
struct KSVPBX_EXPORT SearchPagePosition
{
    QString cursor;
    qint32 from = 0;
    qint32 limit = 0;
    qint32 page = 0;
    qint32 pages = 0;
    qint32 size = 0;
    qint32 totalRows = 0;
};

} // namespace ks::vpbx::addressbook
