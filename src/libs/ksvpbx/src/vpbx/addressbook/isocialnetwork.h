#pragma once

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <vpbx/ksvpbx_export.h>

namespace ks::vpbx {

/// A social-network account of a contact; kinds 0 to 11, read only.
class KSVPBX_EXPORT ISocialNetwork
{
public:
    virtual ~ISocialNetwork() = default;
    virtual QString GetId() const = 0;
    virtual int GetType() const = 0;
    virtual QString GetUserName() const = 0;
};

using ISocialNetworkPtr = QSharedPointer<ISocialNetwork>;
using SocialNetworkList = QList<ISocialNetworkPtr>;

} // namespace ks::vpbx
