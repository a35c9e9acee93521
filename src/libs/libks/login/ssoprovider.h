#pragma once

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

#include "libks/libks_export.h"

namespace ks::login {

/// One identity provider the user can choose for single sign-on; `id` is the decimal form of
/// the service's provider number.
class LIBKS_EXPORT SsoProvider
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)

public:
    QString id;
    QString name;

    bool operator==(const SsoProvider &other) const { return id == other.id && name == other.name; }
};

} // namespace ks::login

Q_DECLARE_METATYPE(ks::login::SsoProvider)
