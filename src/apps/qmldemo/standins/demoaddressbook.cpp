/*
 * Builds in-memory address books out of two constant tables and a numbered generator. The exported
 * functions turn table rows into contacts, optionally filtered by kind, and give the list to a
 * DemoBook, which answers lookups by walking it. Contacts are shared pointers, so a list handed
 * out by a book refers to the same contact objects as the book. Each exported call creates new
 * contacts, so changes made through one book do not show in another.
 */
#include "standins/demoaddressbook.h"

#include "libks/addressbook/contact.h"

namespace standins {

namespace {

using ks::addressbook::IContactList;
using ks::addressbook::IContactPtr;

// Keeps contacts in insertion order and derives favourites and lookups from that one list on
// demand, so a changed favourite flag shows at the next query. Adding and removing single contacts
// work and emit signals; the bulk removals and SetFavoriteContacts refuse with false and leave the
// list as it was.
class DemoBook : public ks::addressbook::IAddressBook
{
public:
    explicit DemoBook(IContactList contacts)
        : m_contacts(std::move(contacts))
    {
    }

    IContactPtr CreateContact() override { return ks::addressbook::Contact::Create(); }
    IContactList GetContacts() const override { return m_contacts; }
    int GetContactsCount() const override { return int(m_contacts.size()); }
    IContactList GetFavoriteContacts() const override
    {
        IContactList favorites;
        for (const IContactPtr &contact : m_contacts)
            if (contact->IsFavorite())
                favorites.append(contact);
        return favorites;
    }
    int GetFavoriteContactsCount() const override { return int(GetFavoriteContacts().size()); }
    IContactPtr GetContact(const QString &id) const override
    {
        for (const IContactPtr &contact : m_contacts)
            if (contact->GetId() == id)
                return contact;
        // An unknown id gives a null pointer, which callers have to test.
        return {};
    }
    // Both request methods find nothing, whatever is asked; what the book holds is reached through
    // the getters.
    IContactList RequestContacts(const QString &, const QString &) override { return {}; }
    IContactList RequestContactsForNumbers(const QStringList &) override { return {}; }
    // The type is the book's own, not that of its contacts: a book filled with employees reports
    // Personal too.
    int GetType() const override { return ks::addressbook::Personal; }
    bool AddContact(const IContactPtr &contact) override
    {
        // The contact is in the list before the signal goes out, so a listener that queries the
        // book already finds it.
        m_contacts.append(contact);
        emit contactAdded(contact);
        return true;
    }
    bool AddContacts(const IContactList &contacts, IContactList &added) override
    {
        // Goes through AddContact so that listeners get one contactAdded per contact; three
        // contacts give three signals.
        for (const IContactPtr &contact : contacts)
            AddContact(contact);
        added = contacts;
        return true;
    }
    bool RemoveContact(const IContactPtr &contact) override
    {
        // Shared pointers compare by address, so this needs the very object the book holds;
        // another contact with an equal id is not removed. The signal is emitted only after a real
        // removal.
        if (!m_contacts.removeOne(contact))
            return false;
        emit contactRemoved(contact);
        return true;
    }
    bool RemoveContacts(const IContactList &, IContactList &) override { return false; }
    bool RemoveContacts() override { return false; }
    bool SetFavoriteContacts(const IContactList &) override { return false; }

private:
    IContactList m_contacts;
};

// One row of the contacts table. An empty string means "no value"; the pointers must not be null,
// because MakeDemoContact reads the first character of phone and email. Name, job title and
// company are decoded as UTF-8, while id, phone and email are read as Latin-1 and should stay
// ASCII.
struct DemoPerson
{
    const char *id;
    int kind;
    const char *name;
    const char *jobTitle;
    const char *company;
    int status;
    const char *phone;
    const char *email;
    bool favorite;
};

// Presence: 0 online, 1 away, 3 offline.
const DemoPerson kDemoPeople[] = {
    { "e-bob", ks::addressbook::EmployeeContact, "Bob Baker", "Инженер", "", 0, "", "", false },
    { "e-carol", ks::addressbook::EmployeeContact, "Carol Cooper", "Бухгалтер", "", 1, "", "",
        false },
    { "p-dana", ks::addressbook::Personal, "Dana Drake", "Директор", "Drake & Sons", 3,
        "+79160000004", "dana@drake.example", false },
    { "p-egor", ks::addressbook::Personal, "Egor Efimov", "", "", 3, "+74950000005", "", true },
};

/// A colleague the chat service knows, so that a chat page may pick the colleague: "e-bob"
/// writes in chat as "u-bob".
class DemoColleague : public ks::addressbook::Contact
{
public:
    bool IsChatAvailable() const override { return true; }
    QString GetAccount() const override
    {
        const QString id = GetId();
        // Replaces the id's prefix up to the first hyphen: in "e-bob" the hyphen is at 1, mid(2)
        // gives "bob", and the account is "u-bob". A generated "crowd-7" becomes "u-7". Without a
        // hyphen indexOf gives -1, so mid(0) keeps the whole id.
        return QStringLiteral("u-") + id.mid(id.indexOf(QLatin1Char('-')) + 1);
    }
};

// Turns a table row into a contact. The class has to be chosen at creation, because the chat
// account and availability come from DemoColleague's overrides and not from a setter.
IContactPtr MakeDemoContact(const DemoPerson &person, bool colleague = false)
{
    IContactPtr contact =
        colleague ? QSharedPointer<DemoColleague>::create() : ks::addressbook::Contact::Create();
    contact->SetType(person.kind);
    contact->SetId(QLatin1String(person.id));
    contact->SetName(QString::fromUtf8(person.name));
    contact->SetJobTitle(QString::fromUtf8(person.jobTitle));
    contact->SetCompany(QString::fromUtf8(person.company));
    contact->SetStatus(person.status);
    contact->SetFavorite(person.favorite);
    // Tests the first character, so an empty string adds no number at all instead of a blank one.
    if (*person.phone) {
        const auto number = contact->CreatePhoneNumber();
        number->SetType(2);
        number->SetNumber(QLatin1String(person.phone));
        contact->AddPhoneNumber(number);
    }
    // The site and the note depend on the email: a row without an address gets neither. In the
    // table this leaves them to "p-dana" alone.
    if (*person.email) {
        const auto email = contact->CreateEMail();
        email->SetType(11);
        email->SetNumber(QLatin1String(person.email));
        contact->AddEMail(email);
        contact->SetSite(QStringLiteral("drake.example"));
        contact->SetNote(QStringLiteral("Звонить после обеда."));
    }
    return contact;
}

// Generates `count` employees that differ only in id and name. A count of 0 gives an empty book.
ks::addressbook::IAddressBookPtr MakeCrowd(int count, bool colleagues)
{
    IContactList contacts;
    contacts.reserve(count);
    for (int i = 0; i < count; ++i) {
        IContactPtr contact = colleagues ? QSharedPointer<DemoColleague>::create()
                                         : ks::addressbook::Contact::Create();
        contact->SetType(ks::addressbook::EmployeeContact);
        contact->SetId(QStringLiteral("crowd-%1").arg(i));
        // Numbering starts at 0 and is padded to four digits, so names sort as text in numeric
        // order up to 9999: i = 7 gives "Employee 0007", while 12345 keeps its five digits.
        contact->SetName(
            (colleagues ? QStringLiteral("Colleague %1") : QStringLiteral("Employee %1"))
                .arg(i, 4, 10, QLatin1Char('0')));
        contacts.append(contact);
    }
    return ks::addressbook::IAddressBookPtr(new DemoBook(contacts));
}

// One row of the dialer's table. Unlike DemoPerson, an unused number slot is a null pointer, not
// an empty string, and the loop in MakeDialerBook tests for exactly that.
struct DialerPerson
{
    const char *id;
    int kind;
    const char *name;
    int status;
    const char *numbers[2];
};

// Short ids: the avatars' colours follow them. Presence: 0 online, 1 away, 3 offline, 4 none.
const DialerPerson kDialerPeople[] = {
    { "a", ks::addressbook::EmployeeContact, "Анна Смирнова", 0, { "101", "79161234567" } },
    { "b", ks::addressbook::EmployeeContact, "Борис Петров", 1, { "102", "79161239900" } },
    { "c", ks::addressbook::EmployeeContact, "Вера Кузнецова", 3, { "103", nullptr } },
    { "o", ks::addressbook::Personal, "ООО «Рога и копыта»", 4, { "74957916100", nullptr } },
    { "p-eva", ks::addressbook::Personal, "Ева Егорова", 4, { "79035550011", nullptr } },
};

ks::addressbook::IAddressBookPtr MakeDialerBook(bool personalOnly)
{
    IContactList contacts;
    for (const DialerPerson &person : kDialerPeople) {
        // With personalOnly set, the three employees are skipped and "o" and "p-eva" remain, in
        // table order.
        if (personalOnly && person.kind != ks::addressbook::Personal)
            continue;
        IContactPtr contact = ks::addressbook::Contact::Create();
        contact->SetType(person.kind);
        contact->SetId(QLatin1String(person.id));
        contact->SetName(QString::fromUtf8(person.name));
        contact->SetStatus(person.status);
        // Numbers are added in slot order, so "a" gets the extension 101 first and the mobile
        // second.
        for (const char *text : person.numbers) {
            if (!text)
                continue;
            const auto number = contact->CreatePhoneNumber();
            number->SetType(2);
            number->SetNumber(QLatin1String(text));
            contact->AddPhoneNumber(number);
        }
        contacts.append(contact);
    }
    return ks::addressbook::IAddressBookPtr(new DemoBook(contacts));
}

} // namespace

ks::addressbook::IAddressBookPtr DemoAddressBook()
{
    IContactList contacts;
    for (const DemoPerson &person : kDemoPeople)
        contacts.append(MakeDemoContact(person));
    return ks::addressbook::IAddressBookPtr(new DemoBook(contacts));
}

ks::addressbook::IAddressBookPtr DemoColleagues()
{
    IContactList contacts;
    // Keeps "e-bob" and "e-carol", whose chat accounts come out as "u-bob" and "u-carol".
    for (const DemoPerson &person : kDemoPeople)
        if (person.kind == ks::addressbook::EmployeeContact)
            contacts.append(MakeDemoContact(person, true));
    return ks::addressbook::IAddressBookPtr(new DemoBook(contacts));
}

ks::addressbook::IAddressBookPtr DemoCrowdAddressBook(int count)
{
    return MakeCrowd(count, false);
}

ks::addressbook::IAddressBookPtr DemoColleagueCrowd(int count)
{
    return MakeCrowd(count, true);
}

ks::addressbook::IAddressBookPtr DemoDialerAddressBook()
{
    return MakeDialerBook(false);
}

ks::addressbook::IAddressBookPtr DemoDialerPersonalBook()
{
    return MakeDialerBook(true);
}

// Returns a lone contact that is put into no DemoBook, so looking up its id in the books built
// here finds nothing.
ks::addressbook::IContactPtr DemoDirectoryContact()
{
    IContactPtr contact = ks::addressbook::Contact::Create();
    contact->SetType(ks::addressbook::External);
    contact->SetId(QStringLiteral("x-frol"));
    contact->SetName(QStringLiteral("Fedor Frolov"));
    contact->SetJobTitle(QStringLiteral("Закупщик"));
    contact->SetCompany(QStringLiteral("Frolov Trade"));
    // Both entries must deduce to the same pair type, an int and a const char pointer, for the
    // braced list to be iterable. The int goes to SetType, so the two numbers differ in type.
    for (const auto &[type, text] :
        { std::pair(2, "+79160000006"), std::pair(0, "+74950000007") }) {
        const auto number = contact->CreatePhoneNumber();
        number->SetType(type);
        number->SetNumber(QLatin1String(text));
        contact->AddPhoneNumber(number);
    }
    const auto email = contact->CreateEMail();
    email->SetType(11);
    // An email keeps its address in the same field that a phone number uses for its digits.
    email->SetNumber(QStringLiteral("fedor@frolov.example"));
    contact->AddEMail(email);
    contact->SetSite(QStringLiteral("frolov.example"));
    return contact;
}

} // namespace standins
