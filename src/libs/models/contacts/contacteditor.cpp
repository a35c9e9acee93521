/*
 * Applies a form's edits to one of two contacts: the live one given to setContact(), or a copy
 * made of it at that moment. target() picks between them for every setter, and an edit without a
 * target is dropped silently. The getters read the live contact, and hasChanges() compares the
 * two. Apart from the contact, attachContext() supplies the checks behind the SMS and fax answers,
 * which follow the current sign-in.
 */
#include "models/contacts/contacteditor.h"

#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "libks/addressbook/conferenceroomcontact.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/addressbook/servercontact.h"
#include "libks/login/login.h"

namespace Models {

namespace {
// settings::ContactNumberType values a form may store as they are.
constexpr int kEditorStorableTypes[] = { 0, 1, 2, 3, 4, 5, 8, 9, 10 };
// Also the fallback for a type missing from the list above.
constexpr int kEditorMobileType = 2;
// This value is in the list of storable types, so addSipNumber() can go through addContactNumber()
// without the type being replaced.
constexpr int kEditorSipType = 8;
// Not a storable type: given to addContactNumber() it would become 2, so addEmail() sets it on the
// entry itself.
constexpr int kEditorEmailType = 11;
} // namespace

void ContactEditor::attachContext(ModelContext *context)
{
    // The functions made below are stored and may outlive the context. The guarded pointer turns
    // null when the context is destroyed, and they then answer false.
    const QPointer<ModelContext> held = context;
    const auto login = [held] { return held ? held->login() : nullptr; };
    NumberAvailability availability;
    // The login is looked up on every call rather than once here, so signing in or out later needs
    // no new attachContext().
    availability.hasAccessRight = [login](int right) {
        ks::login::Login *signedIn = login();
        return signedIn && signedIn->HasAccessRight(ks::login::AccessRight(right));
    };
    // A missing login, chat session or profile ends the chain with null, which reads as a feature
    // that is not there.
    availability.hasChatFeature = [login](int feature) {
        ks::login::Login *signedIn = login();
        const ks::chat::ISessionPtr session = signedIn ? signedIn->GetChatSession() : nullptr;
        const ks::chat::IProfilePtr profile = session ? session->GetProfile() : nullptr;
        return profile && profile->HasFeature(feature);
    };
    setNumberAvailability(std::move(availability));
}

ContactEditor::ContactEditor(QObject *parent)
    : QObject(parent)
{
}

ContactEditor::~ContactEditor() = default;

void ContactEditor::setContact(ks::addressbook::IContact *contact)
{
    // Setting the same contact again keeps the present copy along with the edits made to it.
    if (m_contact == contact)
        return;
    // Otherwise changes of the former contact would still be announced as changes of the new one.
    if (m_contact)
        disconnect(m_contact, nullptr, this, nullptr);
    // What the service keeps (employees, the profile, rooms) is never edited here and has
    // no copy: asking for one only logged an error for every card shown.
    const bool serviceOwned = qobject_cast<ks::addressbook::ServerContact *>(contact) ||
        qobject_cast<ks::addressbook::ConferenceRoomContact *>(contact);
    // A null copy is normal for service-owned contacts: edits with `clone` then do nothing and
    // hasChanges() stays false.
    m_clone = contact && !serviceOwned ? contact->Clone() : ks::addressbook::IContactPtr();
    m_contact = contact;
    if (contact) {
        using Contact = ks::addressbook::IContact;
        // These forward the contact's own signals, so bindings to the id and initials refresh
        // without another setContact().
        connect(contact, &Contact::idChanged, this, &ContactEditor::contactIdChanged);
        connect(contact, &Contact::contactUpdated, this, &ContactEditor::initialsChanged);
    }
    // Sent once both pointers are in place, so a handler that reads back sees the new contact. The
    // id and initials have notify signals of their own and change with the contact.
    emit contactChanged();
    emit contactIdChanged();
    emit initialsChanged();
}

QString ContactEditor::contactId() const
{
    return m_contact ? m_contact->GetId() : QString();
}

ks::addressbook::IContact *ContactEditor::target(bool clone) const
{
    // Null when no contact is set, when the live contact has been destroyed, or when the copy is
    // asked for and there is none. Every caller has to check.
    return clone ? m_clone.data() : m_contact.data();
}

void ContactEditor::setName(const QString &name, bool clone)
{
    if (auto *contact = target(clone))
        contact->SetName(name);
}

void ContactEditor::setCompany(const QString &company, bool clone)
{
    if (auto *contact = target(clone))
        contact->SetCompany(company);
}

void ContactEditor::setPosition(const QString &position, bool clone)
{
    if (auto *contact = target(clone))
        contact->SetJobTitle(position);
}

void ContactEditor::setDepartment(const QString &department, bool clone)
{
    if (auto *contact = target(clone))
        contact->SetDepartment(department);
}

void ContactEditor::setBirthday(const QDate &birthday, bool clone)
{
    if (auto *contact = target(clone))
        contact->SetBirthday(birthday);
}

void ContactEditor::clearBirthday(bool clone)
{
    // An invalid date stands for no birthday, which is how hasBirthday() tells the two apart.
    setBirthday(QDate(), clone);
}

bool ContactEditor::hasBirthday() const
{
    return m_contact && m_contact->GetBirthday().isValid();
}

void ContactEditor::setNote(const QString &note, bool clone)
{
    if (auto *contact = target(clone))
        contact->SetNote(note);
}

void ContactEditor::setSite(const QString &site, bool clone)
{
    if (auto *contact = target(clone))
        contact->SetSite(site);
}

void ContactEditor::setAvatarPath(const QString &avatarPath, bool clone)
{
    if (auto *contact = target(clone))
        contact->SetAvatarPath(QUrl(avatarPath).toLocalFile());
}

void ContactEditor::clearNumbers(bool clone)
{
    // The add methods below do not clear anything themselves, so a form that rewrites its numbers
    // calls this first.
    auto *contact = target(clone);
    if (!contact)
        return;
    contact->ClearPhoneNumbers();
    contact->ClearSipIds();
    contact->ClearEMails();
}

void ContactEditor::addContactNumber(
    int type, const QString &number, const QString &comment, bool clone)
{
    auto *contact = target(clone);
    if (!contact)
        return;
    // For example, type 9 is stored as 9, while 11 is not in the list and is stored as 2.
    const bool storable =
        std::find(std::begin(kEditorStorableTypes), std::end(kEditorStorableTypes), type) !=
        std::end(kEditorStorableTypes);
    // The contact makes its own kind of entry; if it makes none, it is left unchanged. The entry
    // is filled before it is added, so the contact receives a complete number.
    const ks::addressbook::IContactNumberPtr entry = contact->CreatePhoneNumber();
    if (!entry)
        return;
    entry->SetComment(comment);
    entry->SetNumber(number);
    entry->SetType(storable ? type : kEditorMobileType);
    contact->AddPhoneNumber(entry);
}

void ContactEditor::addSipNumber(const QString &number, bool clone)
{
    auto *contact = target(clone);
    if (!contact)
        return;
    // The SIP id joins the phone numbers with type 8 and an empty comment; other contacts get it
    // in their separate SIP list below.
    if (contact->GetType() == ks::addressbook::External) {
        addContactNumber(kEditorSipType, number, QString(), clone);
        return;
    }
    const ks::addressbook::IContactNumberPtr entry = contact->CreateSipId();
    if (!entry)
        return;
    entry->SetType(kEditorSipType);
    entry->SetNumber(number);
    contact->AddSipId(entry);
}

void ContactEditor::addEmail(const QString &email, const QString &comment, bool clone)
{
    auto *contact = target(clone);
    if (!contact)
        return;
    const ks::addressbook::IContactNumberPtr entry = contact->CreateEMail();
    if (!entry)
        return;
    entry->SetType(kEditorEmailType);
    entry->SetComment(comment);
    entry->SetNumber(email);
    contact->AddEMail(entry);
}

QUrl ContactEditor::getAvatarPath() const
{
    // A contact without an avatar path gives an empty URL, as does no contact.
    return m_contact ? QUrl::fromLocalFile(m_contact->GetAvatarPath()) : QUrl();
}

QDate ContactEditor::getBirthday() const
{
    const QDate birthday = m_contact ? m_contact->GetBirthday() : QDate();
    return birthday.isValid() ? birthday : QDate();
}

QString ContactEditor::getNote() const
{
    return m_contact ? m_contact->GetNote() : QString();
}

QString ContactEditor::getInitials() const
{
    // Made from the title, not from the name that setName() writes; contactUpdated announces a
    // possible change.
    return m_contact ? ks::addressbook::GetInitials(m_contact->GetTitle()) : QString();
}

bool ContactEditor::hasChanges() const
{
    // Compares the two objects' contents, not their addresses. It can only tell something when the
    // form writes its values to the copy with `clone`.
    return m_contact && m_clone && !(*m_contact == *m_clone);
}

bool ContactEditor::isSmsAvailable(const QString &number) const
{
    return m_availability.sms(number);
}

bool ContactEditor::isFaxAvailable(const QString &number) const
{
    return m_availability.fax(number);
}

void ContactEditor::setNumberAvailability(NumberAvailability availability)
{
    // Replaces both checks at once, including those set by an earlier attachContext().
    m_availability = std::move(availability);
}

} // namespace Models
