#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include "vpbx/ksvpbx_export.h"

namespace ks::vpbx {

/// Which source of the corporate directory a record belongs to. Records are shared, never
/// copied: copying an interface copies nothing.
class KSVPBX_EXPORT IContactSourceID
{
public:
    IContactSourceID();
    IContactSourceID(const IContactSourceID &);
    virtual ~IContactSourceID();
    IContactSourceID &operator=(const IContactSourceID &);

    virtual int GetProductId() const = 0;
    virtual QString GetType() const = 0;
    virtual int GetIndex() const = 0;
    /// The PBX's own directory.
    virtual bool IsVpbx() const = 0;
    virtual QJsonObject ToJson() const = 0;
};

using IContactSourceIDPtr = QSharedPointer<IContactSourceID>;

} // namespace ks::vpbx
