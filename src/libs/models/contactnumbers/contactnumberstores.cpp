#include "models/contactnumbers/contactnumberstores.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "libks/addressbook/contactnameorder.h"
#include "models/contactnumbers/contactmappers.h"

namespace Models {

namespace {

QList<ContactNumberDto> sorted(QList<ContactNumberDto> rows)
{
    // ContactNumberDto's order, with each row's name text made once and the name order looked
    // up once: per comparison they cost more than the comparison itself at tens of thousands.
    const auto &order = ks::addressbook::ContactNameOrder::Current();
    struct Keyed
    {
        QString name;
        qsizetype row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(rows.size()));
    for (qsizetype row = 0; row < rows.size(); ++row)
        keyed.push_back({ rows.at(row).name().text(), row });
    // Stable, so that a contact's numbers keep their order when name and number tie.
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed &a, const Keyed &b) {
        const int byName = order.Compare(a.name, b.name);
        if (byName != 0)
            return byName < 0;
        return rows.at(a.row).number() < rows.at(b.row).number();
    });
    // Moved in place along the permutation's cycles: a second list of tens of thousands of rows
    // costs fresh memory on every load.
    std::vector<bool> placed(keyed.size(), false);
    for (size_t start = 0; start < keyed.size(); ++start) {
        if (placed[start])
            continue;
        ContactNumberDto first = std::move(rows[qsizetype(start)]);
        size_t position = start;
        for (;;) {
            placed[position] = true;
            const auto from = size_t(keyed[position].row);
            if (from == start) {
                rows[qsizetype(position)] = std::move(first);
                break;
            }
            rows[qsizetype(position)] = std::move(rows[qsizetype(from)]);
            position = from;
        }
    }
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
    // Most users list about three numbers.
    result.reserve(users.size() * 3);
    for (const auto &user : users) {
        const PersonName name = user->name();
        const QString avatarId = user->avatarId();
        for (const AnyNumber &number : user->numbers())
            result.append({ user->id(), user->account(), avatarId, name, number, user->status() });
    }
    return result;
}

} // namespace Models
