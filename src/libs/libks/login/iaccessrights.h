#pragma once

#include <QtCore/QObject>

#include "libks/libks_export.h"
#include "libks/login/accessright.h"

namespace ks::login {

/// What the signed-in user may do.
class LIBKS_EXPORT IAccessRights : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IAccessRights() override;

    virtual bool HasAccessRight(AccessRight right) const = 0;

signals:
    void changed();
};

} // namespace ks::login
