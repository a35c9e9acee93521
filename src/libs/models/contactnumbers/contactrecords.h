/*
 * Carries one contact or user as a whole, which the number stores then split into one row per
 * number. A User keeps its id, account and presence itself and takes name, avatar and numbers from
 * its card. The lists hold pointers to const records, so passing a list around copies no record.
 */
#pragma once

#include <QtCore/QList>
#include <QtCore/QSharedData>
#include <QtCore/QSharedPointer>

#include "models/contactnumbers/contactstatus.h"
#include "models/contactnumbers/personname.h"
#include "models/numbers/anynumber.h"

// The records the contact mappers read from the chat database; nobody changes one once built.
namespace Models {

/// One personal contact of the user.
struct PersonalContact
{
    qint64 id = -1;
    PersonName name;
    // PersonalContactStore::rows() puts the phones before the SIP ids and leaves out invalid
    // numbers.
    QList<PhoneNumber> phones;
    QList<SipNumber> sipIds;
};

/// The card of a company user.
class VCard
{
public:
    VCard(
        qint64 id, const PersonName &name, const QString &avatarId, const QList<AnyNumber> &numbers)
        : m_id(id)
        , d(new Data(name, avatarId, numbers))
    {
    }

    qint64 id() const { return m_id; }
    PersonName name() const { return d->name; }
    QString avatarId() const { return d->avatarId; }
    QList<AnyNumber> numbers() const { return d->numbers; }

private:
    // Implicitly shared: copying a VCard copies the id and a pointer, and the const getters do not
    // detach the data.
    struct Data : QSharedData
    {
        Data(const PersonName &n, const QString &a, const QList<AnyNumber> &list)
            : name(n)
            , avatarId(a)
            , numbers(list)
        {
        }
        PersonName name;
        QString avatarId;
        QList<AnyNumber> numbers;
    };
    qint64 m_id = 0;
    QSharedDataPointer<Data> d;
};

/// A company user with the card and the presence.
class User
{
public:
    User(qint64 id, const QString &account, const QSharedPointer<VCard> &vcard,
        const ContactStatus &status)
        : m_id(id)
        , m_account(account)
        , m_vcard(vcard)
        , m_status(status)
    {
    }

    qint64 id() const { return m_id; }
    QString account() const { return m_account; }
    ContactStatus status() const { return m_status; }
    // A user may have no card: avatar, name and numbers are then empty, so UserStore::rows() makes
    // no row for that user.
    QString avatarId() const { return m_vcard ? m_vcard->avatarId() : QString(); }
    PersonName name() const { return m_vcard ? m_vcard->name() : PersonName(); }
    QList<AnyNumber> numbers() const { return m_vcard ? m_vcard->numbers() : QList<AnyNumber>(); }

private:
    qint64 m_id = 0;
    QString m_account;
    QSharedPointer<VCard> m_vcard;
    ContactStatus m_status;
};

using PersonalContactList = QList<QSharedPointer<const PersonalContact>>;
using UserList = QList<QSharedPointer<const User>>;

} // namespace Models
