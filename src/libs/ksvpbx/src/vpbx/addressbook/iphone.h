#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include "vpbx/ksvpbx_export.h"

namespace ks::vpbx {

/// A phone number of a contact. Types: 0 landline, 1 mobile, 2 SIP, 3 Skype, 4 other, 5 fax.
class KSVPBX_EXPORT IPhone
{
public:
    virtual ~IPhone() = default;
    virtual QJsonObject ToJson() const = 0;
    virtual QString GetId() const = 0;
    virtual void SetId(const QString &id) = 0;
    virtual bool IsDefault() const = 0;
    virtual void SetDefault(bool isDefault) = 0;
    virtual QString GetPhone() const = 0;
    virtual void SetPhone(const QString &phone) = 0;
    virtual QString GetExt() const = 0;
    virtual void SetExt(const QString &ext) = 0;
    virtual QString GetComment() const = 0;
    virtual void SetComment(const QString &comment) = 0;
    /// Stored values from 6 up read as "other" (4).
    virtual int GetType() const = 0;
    virtual void SetType(int type) = 0;

    /// An empty phone, to be filled and given to a contact.
    static QSharedPointer<IPhone> CreatePhone();
};

using IPhonePtr = QSharedPointer<IPhone>;
using PhoneList = QList<IPhonePtr>;

} // namespace ks::vpbx
