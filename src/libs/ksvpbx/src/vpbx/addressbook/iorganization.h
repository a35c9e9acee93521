#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include "vpbx/addressbook/icontactsourceid.h"

#include <vpbx/ksvpbx_export.h>

namespace ks::vpbx {

/// An organization of the corporate directory; one without an id is still to be created.
class KSVPBX_EXPORT IOrganization
{
public:
    virtual ~IOrganization() = default;
    virtual QString GetId() const = 0;
    virtual IContactSourceIDPtr GetSourceId() const = 0;
    virtual QString GetName() const = 0;
    virtual void SetName(const QString &name) = 0;
    virtual QJsonObject ToJson() const = 0;
};

using IOrganizationPtr = QSharedPointer<IOrganization>;
using OrganizationList = QList<IOrganizationPtr>;

} // namespace ks::vpbx
