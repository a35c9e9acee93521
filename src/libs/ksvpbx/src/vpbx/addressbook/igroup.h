#pragma once

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include "vpbx/addressbook/icontactsourceid.h"

#include <vpbx/ksvpbx_export.h>

namespace ks::vpbx {

/// A group a contact belongs to; read only.
class KSVPBX_EXPORT IGroup
{
public:
    virtual ~IGroup() = default;
    virtual QString GetId() const = 0;
    virtual IContactSourceIDPtr GetSourceId() const = 0;
    virtual QString GetName() const = 0;
};

using IGroupPtr = QSharedPointer<IGroup>;
using GroupList = QList<IGroupPtr>;

} // namespace ks::vpbx
