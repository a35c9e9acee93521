#pragma once

#include "vpbx/addressbook/isocialnetwork.h"
#include "vpbx/addressbook/useraccountrecord.h"

#include <vpbx/ksvpbx_export.h>

namespace ks::vpbx::addressbook {

class KSVPBX_EXPORT SocialNetwork : public UserAccountRecord<ISocialNetwork>
{
public:
    enum Kind { FirstKind = 0, OtherKind = 11 };

    explicit SocialNetwork(const QJsonObject &json)
        : UserAccountRecord(json, QLatin1String("net_id"), QLatin1String("net"), OtherKind)
    {
    }
};

} // namespace ks::vpbx::addressbook
