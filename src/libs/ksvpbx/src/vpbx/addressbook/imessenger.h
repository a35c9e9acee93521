#pragma once

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <vpbx/ksvpbx_export.h>

namespace ks::vpbx {

/// A messenger account of a contact; kinds 0 to 4, read only.
class KSVPBX_EXPORT IMessenger
{
public:
    virtual ~IMessenger() = default;
    virtual QString GetId() const = 0;
    virtual int GetType() const = 0;
    virtual QString GetUserName() const = 0;
};

using IMessengerPtr = QSharedPointer<IMessenger>;
using MessengerList = QList<IMessengerPtr>;

} // namespace ks::vpbx
