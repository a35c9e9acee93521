#pragma once

#include "vpbx/addressbook/imessenger.h"
#include "vpbx/addressbook/useraccountrecord.h"

#include <vpbx/ksvpbx_export.h>

namespace ks::vpbx::addressbook {

class KSVPBX_EXPORT Messenger : public UserAccountRecord<IMessenger>
{
public:
    enum Kind { FirstKind = 0, OtherKind = 4 };

    explicit Messenger(const QJsonObject &json)
        : UserAccountRecord(json, QLatin1String("mgr_id"), QLatin1String("mgr"), OtherKind)
    {
    }
};

} // namespace ks::vpbx::addressbook
