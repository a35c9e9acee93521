/*
 * Stores one e-mail record as a JSON object that getters read and setters change key by key,
 * leaving other keys alone.
 */
#include "vpbx/addressbook/email.h"

#include "vpbx/addressbook/addressbookconstants.h"

namespace ks::vpbx {

// The new record has no keys, and a contact's SetEmails() leaves it out until a setter has added
// one.
QSharedPointer<IEmail> IEmail::CreateEmail()
{
    return QSharedPointer<IEmail>(new addressbook::Email());
}

} // namespace ks::vpbx

namespace ks::vpbx::addressbook {

namespace {
const QLatin1String EmailIdKey("email_id");
const QLatin1String EmailKey("email");
} // namespace

Email::Email(const QJsonObject &json)
    : m_json(json)
{
}

QString Email::GetId() const
{
    return m_json.value(EmailIdKey).toString();
}

void Email::SetId(const QString &id)
{
    m_json.insert(EmailIdKey, id);
}

bool Email::IsDefault() const
{
    return m_json.value(DefaultKey).toBool(false);
}

// Marks this record alone; the marks of the contact's other e-mails are not touched.
void Email::SetDefault(bool isDefault)
{
    m_json.insert(DefaultKey, isDefault);
}

QString Email::GetEmail() const
{
    return m_json.value(EmailKey).toString();
}

void Email::SetEmail(const QString &email)
{
    m_json.insert(EmailKey, email);
}

QString Email::GetComment() const
{
    return m_json.value(CommentKey).toString();
}

void Email::SetComment(const QString &comment)
{
    m_json.insert(CommentKey, comment);
}

} // namespace ks::vpbx::addressbook
