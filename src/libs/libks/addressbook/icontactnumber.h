#pragma once

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QPair>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include "libks/libks_export.h"
#include "settings/enums/settingsenums.h"

namespace ks::addressbook {

class IContactNumber;
using IContactNumberPtr = QSharedPointer<IContactNumber>;
using IContactNumberList = QList<IContactNumberPtr>;
/// The type of a number; SetType and GetType carry it as its int value.
using NumberType = ::settings::ContactNumberType;

/// A phone number, SIP id or e-mail address of a contact: a small shared value object.
class LIBKS_EXPORT IContactNumber
{
public:
    virtual ~IContactNumber();

    /// Number text, type, comment, extra mark and user data all equal.
    virtual bool operator==(const IContactNumber &other) const = 0;
    /// Takes the other's values through this object's own setters.
    virtual IContactNumber &operator=(const IContactNumber &other) = 0;
    virtual IContactNumberPtr Clone() const = 0;
    virtual QList<int> GetAvailableTypes() const = 0;
    virtual int GetDefaultType() const = 0;
    virtual bool IsExternal() const = 0;
    virtual QString GetComment() const = 0;
    virtual bool SetComment(const QString &comment) = 0;
    /// A type the class does not accept stores its default type.
    virtual bool SetType(int type) = 0;
    bool SetType(NumberType type) { return SetType(int(type)); }
    virtual int GetType() const = 0;
    virtual bool SetNumber(const QString &number) = 0;
    virtual QString GetNumber() const = 0;
    virtual bool IsExtraNumber() const = 0;
    virtual void SetExtraNumber(bool extra) = 0;
    virtual void SetUserData(const QVariant &data) = 0;
    virtual QVariant GetUserData() const = 0;
    virtual QPair<int, QString> GetTypedNumber() const = 0;
    /// 0 an address of the service's own domain, 1 a phone, 2 another SIP address, 3 Skype.
    virtual int GetNumberKind() const = 0;
    /// The address with its domain (or dial suffix): the form that identifies it.
    virtual QString GetFullNumber() const = 0;
    virtual QString GetDisplayNumber() const = 0;
    virtual QString GetCallNumber() const = 0;

protected:
    IContactNumber() = default;
    IContactNumber(const IContactNumber &) = default;
};

} // namespace ks::addressbook

Q_DECLARE_METATYPE(ks::addressbook::IContactNumberPtr)
Q_DECLARE_METATYPE(ks::addressbook::IContactNumberList)
