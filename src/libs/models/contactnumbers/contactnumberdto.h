#pragma once

#include "models/contactnumbers/contactstatus.h"
#include "models/contactnumbers/personname.h"
#include "models/numbers/anynumber.h"

namespace Models {

/// One number of a user or personal contact, with the owner's name, avatar and presence.
class ContactNumberDto
{
public:
    ContactNumberDto() = default;
    ContactNumberDto(qint64 id, const QString &account, const QString &avatarId,
        const PersonName &name, const AnyNumber &number, const ContactStatus &status)
        : m_id(id)
        , m_account(account)
        , m_avatarId(avatarId)
        , m_name(name)
        , m_number(number)
        , m_status(status)
    {
    }

    qint64 id() const { return m_id; }
    QString account() const { return m_account; }
    QString avatarId() const { return m_avatarId; }
    PersonName name() const { return m_name; }
    AnyNumber number() const { return m_number; }
    ContactStatus status() const { return m_status; }
    QString initials() const { return m_name.initials(); }

    void setStatus(const ContactStatus &status) { m_status = status; }
    void setAvatarId(const QString &avatarId) { m_avatarId = avatarId; }

    /// By name, then by number, so that a list sorts the same on every load.
    bool operator<(const ContactNumberDto &other) const;

private:
    qint64 m_id = -1;
    QString m_account;
    QString m_avatarId;
    PersonName m_name;
    AnyNumber m_number;
    ContactStatus m_status;
};

} // namespace Models
