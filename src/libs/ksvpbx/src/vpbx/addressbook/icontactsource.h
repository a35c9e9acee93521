#pragma once

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include "vpbx/addressbook/icontactsourceid.h"

#include <vpbx/ksvpbx_export.h>

namespace ks::vpbx {

/// One source of the corporate directory and its totals.
class KSVPBX_EXPORT IContactSource
{
public:
    virtual ~IContactSource() = default;
    virtual IContactSourceIDPtr GetSourceId() const = 0;
    virtual QString GetName() const = 0;
    virtual int GetTotalContacts() const = 0;
    virtual int GetTotalGroups() const = 0;
    virtual int GetTotalOrgs() const = 0;
};

using IContactSourcePtr = QSharedPointer<IContactSource>;
using ContactSourceList = QList<IContactSourcePtr>;

} // namespace ks::vpbx
