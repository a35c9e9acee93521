#pragma once

#include <initializer_list>

#include "libks/addressbook/icontactnumber.h"

namespace common::contact::number {
class INumberContext;
}

namespace ks::addressbook {

/// The plain number: accepts the types Home to EMail, keeps its text unchanged.
class LIBKS_EXPORT ContactNumber : public IContactNumber
{
public:
    ContactNumber();
    ContactNumber(const ContactNumber &other);
    ~ContactNumber() override;

    bool operator==(const IContactNumber &other) const override;
    IContactNumber &operator=(const IContactNumber &other) override;
    IContactNumberPtr Clone() const override;
    QList<int> GetAvailableTypes() const override;
    int GetDefaultType() const override;
    bool IsExternal() const override;
    QString GetComment() const override;
    bool SetComment(const QString &comment) override;
    using IContactNumber::SetType;
    bool SetType(int type) override;
    int GetType() const override;
    bool SetNumber(const QString &number) override;
    QString GetNumber() const override;
    bool IsExtraNumber() const override;
    void SetExtraNumber(bool extra) override;
    void SetUserData(const QVariant &data) override;
    QVariant GetUserData() const override;
    QPair<int, QString> GetTypedNumber() const override;
    int GetNumberKind() const override;
    QString GetFullNumber() const override;
    QString GetDisplayNumber() const override;
    QString GetCallNumber() const override;

protected:
    /// The text as this class stores it (trimmed and cut in some classes).
    virtual QString CleanNumber(const QString &number) const;
    virtual QString CleanComment(const QString &comment) const;
    /// A type mapped before the accepted types are checked.
    virtual int MapType(int type) const;

private:
    const common::contact::number::INumberContext *Context() const;

    mutable QSharedPointer<common::contact::number::INumberContext> m_numberContext;
    QString m_number;
    int m_type = 12;
    QString m_comment;
    bool m_extra = false;
    QVariant m_userData;
};

/// The int values of the types, in their order.
inline QList<int> TypeValues(std::initializer_list<NumberType> types)
{
    QList<int> values;
    for (const NumberType type : types)
        values.append(int(type));
    return values;
}

/// A plain number of the given text, type and extra mark.
LIBKS_EXPORT IContactNumberPtr CreateContactNumber(
    const QString &number, int type, bool extra = false);
inline IContactNumberPtr CreateContactNumber(
    const QString &number, NumberType type, bool extra = false)
{
    return CreateContactNumber(number, int(type), extra);
}

} // namespace ks::addressbook
