#include "vpbx/addressbook/phone.h"

#include "vpbx/addressbook/addressbookconstants.h"

namespace ks::vpbx {

QSharedPointer<IPhone> IPhone::CreatePhone()
{
    return QSharedPointer<IPhone>(new addressbook::Phone());
}

} // namespace ks::vpbx

namespace ks::vpbx::addressbook {

namespace {
const QLatin1String PhoneIdKey("phone_id");
const QLatin1String PhoneKey("phone");
const QLatin1String ExtKey("ext");
const QLatin1String TypeKey("type");
constexpr int OtherType = 4;
constexpr int TypeCount = 6;
} // namespace

Phone::Phone(const QJsonObject &json)
    : m_json(json)
{
}

QString Phone::GetId() const
{
    return m_json.value(PhoneIdKey).toString();
}

void Phone::SetId(const QString &id)
{
    m_json.insert(PhoneIdKey, id);
}

bool Phone::IsDefault() const
{
    return m_json.value(DefaultKey).toBool(false);
}

void Phone::SetDefault(bool isDefault)
{
    m_json.insert(DefaultKey, isDefault);
}

QString Phone::GetPhone() const
{
    return m_json.value(PhoneKey).toString();
}

void Phone::SetPhone(const QString &phone)
{
    m_json.insert(PhoneKey, phone);
}

QString Phone::GetExt() const
{
    return m_json.value(ExtKey).toString();
}

void Phone::SetExt(const QString &ext)
{
    m_json.insert(ExtKey, ext);
}

QString Phone::GetComment() const
{
    return m_json.value(CommentKey).toString();
}

void Phone::SetComment(const QString &comment)
{
    m_json.insert(CommentKey, comment);
}

int Phone::GetType() const
{
    const int type = m_json.value(TypeKey).toInt(0);
    return type < TypeCount ? type : OtherType;
}

void Phone::SetType(int type)
{
    m_json.insert(TypeKey, type);
}

} // namespace ks::vpbx::addressbook
