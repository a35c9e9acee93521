#include "models/contactnumbers/contactnumberstores.h"

#include <algorithm>

#include "models/contactnumbers/contactmappers.h"

namespace Models {

namespace {

QList<ContactNumberDto> sorted(QList<ContactNumberDto> rows)
{
    // Stable, so that a contact's numbers keep their order when name and number tie.
    std::stable_sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

QtPromise::QPromise<QList<ContactNumberDto>> PersonalContactStore::numbers() const
{
    return PersonalContactMapper().findAll().then(
        [](const PersonalContactList &contacts) { return sorted(rows(contacts)); });
}

QList<ContactNumberDto> PersonalContactStore::rows(const PersonalContactList &contacts)
{
    QList<ContactNumberDto> result;
    const auto add = [&result](const PersonalContact &contact, const AnyNumber &number) {
        if (number.isValid())
            result.append({ contact.id, {}, {}, contact.name, number, ContactStatus() });
    };
    for (const auto &contact : contacts) {
        for (const PhoneNumber &phone : contact->phones)
            add(*contact, AnyNumber(phone));
        for (const SipNumber &sip : contact->sipIds)
            add(*contact, AnyNumber(sip));
    }
    return result;
}

QtPromise::QPromise<QList<ContactNumberDto>> UserStore::numbers() const
{
    return UserDataMapper().findAll().then(
        [](const UserList &users) { return sorted(rows(users)); });
}

QList<ContactNumberDto> UserStore::rows(const UserList &users)
{
    QList<ContactNumberDto> result;
    for (const auto &user : users) {
        const PersonName name = user->name();
        const QString avatarId = user->avatarId();
        for (const AnyNumber &number : user->numbers())
            result.append({ user->id(), user->account(), avatarId, name, number, user->status() });
    }
    return result;
}

} // namespace Models
