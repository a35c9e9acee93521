#include "libks/addressbook/contactcardmanager.h"

#include <QtCore/QCoreApplication>

#include "common/logger/logger.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/addressbook/contactnumber.h"
#include "libks/addressbook/iexternaladdressbook.h"
#include "libks/addressbook/numbermatching.h"

KS_LOG_CATEGORY("libks.contactcard");

namespace ks::gui::addressbook {

namespace ab = ks::addressbook;

namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("ks::gui::addressbook::ContactCardManager", text);
}

// A blank and the title in double quotes, or nothing for a contact without a title.
QString QuotedTitle(const IContactPtr &contact)
{
    const QString title = contact ? contact->GetTitle() : QString();
    return title.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(title);
}

IContactNumberPtr NumberOf(const QString &text, int kind)
{
    return ab::CreateContactNumber(text, ab::NumberKindToNumberType(kind));
}

int KindOf(const QString &text)
{
    QString user;
    QString domain;
    ab::ParseSipAddress(text, user, domain);
    return ab::DetectNumberKind(user, domain);
}

int CountSipIds(const IContactPtr &contact)
{
    return int(contact->GetSipIds().size());
}

} // namespace

ContactCardManager::ContactCardManager(
    ab::AddressBookManager *books, HistoryRemover removeHistory, QObject *parent)
    : QObject(parent)
    , m_books(books)
    , m_removeHistory(std::move(removeHistory))
{
    // Books are made anew at each sign-in; connect the new ones.
    if (m_books)
        connect(m_books, &ab::AddressBookManager::initialized, this, &ContactCardManager::Init);
}

ContactCardManager::~ContactCardManager()
{
    LOG_DEBUG() << "ContactCardManager::~ContactCardManager(void)";
}

QString ContactCardManager::LimitText()
{
    return Tr("Невозможно добавить, т.к. максимальное количество контактных данных этого типа "
              "уже добавлено в карточку контакта.");
}

QString ContactCardManager::EditText(const IContactPtr &contact)
{
    return Tr("В данный момент редактирование контакта%1 невозможно. Попробуйте повторить "
              "попытку позже.")
        .arg(QuotedTitle(contact));
}

QString ContactCardManager::CreateText(const IContactPtr &contact)
{
    return Tr("Не удалось создать контакт%1. Попробуйте повторить попытку позже.")
        .arg(QuotedTitle(contact));
}

QString ContactCardManager::RemoveText(const IContactPtr &contact)
{
    return Tr("Не удалось удалить контакт%1. Попробуйте повторить попытку позже.")
        .arg(QuotedTitle(contact));
}

QString ContactCardManager::SaveText(
    const IContactPtr &contact, int code, const QString &description)
{
    return Tr("Не удалось сохранить контакт%1. %2")
        .arg(QuotedTitle(contact), ab::GetContactErrorText(code, description));
}

void ContactCardManager::ConnectBookFailures(const IAddressBookPtr &book)
{
    if (!book)
        return;
    auto *b = book.data();
    connect(b, &ab::IAddressBook::contactAddFailed, this, &ContactCardManager::OnContactAddFailed,
        Qt::UniqueConnection);
    connect(b, &ab::IAddressBook::contactRemoveFailed, this,
        &ContactCardManager::OnContactRemoveFailed, Qt::UniqueConnection);
    connect(b, &ab::IAddressBook::contactUpdateFailed, this,
        &ContactCardManager::OnContactUpdateFailed, Qt::UniqueConnection);
}

void ContactCardManager::NewContact(const QString &number)
{
    NewContact(NumberOf(number, KindOf(number)), QString());
}

void ContactCardManager::NewContact(const IContactNumberPtr &numberToAdd, const QString &name)
{
    const IContactPtr contact = ab::Contact::Create();
    contact->SetName(name);
    emit openContactTab();
    if (numberToAdd)
        emit newContact(numberToAdd->GetNumber(), true, false);
    else
        emit newContact(contact, true, false);
}

void ContactCardManager::NewContact(
    const IContactPtr &contact, const IContactNumberPtr &numberToAdd, int type)
{
    if (!contact)
        return;
    const bool isPersonal = type == ab::Personal;
    const bool isNeedTypeSelection = !isPersonal && type != ab::External;
    emit openContactTab();
    if (numberToAdd)
        emit newContact(numberToAdd->GetNumber(), isNeedTypeSelection, isPersonal);
    else
        emit newContact(contact, isNeedTypeSelection, isPersonal);
}

void ContactCardManager::NewContact(const IAddressBookContactContextPtr &contactContext)
{
    if (!contactContext)
        return;
    IContactPtr found = contactContext->GetContact();
    if (!found && m_books) {
        const IAddressBookPtr pages = m_books->GetYellowPagesAddressBook();
        found = ab::MatchContext(contactContext, pages->GetContacts());
        if (!found) // the answer comes later and does not reopen the card
            pages->RequestContacts(contactContext->DisplayString(), QString());
    }
    if (found) {
        emit openContactTab();
        emit newContact(found, true, false);
        return;
    }
    NewContact(NumberOf(contactContext->DisplayString(), contactContext->NumberType()),
        contactContext->Name());
}

void ContactCardManager::CreateAndEditContact(const QString &number, bool isPersonal)
{
    emit openContactTab();
    emit newContact(number, false, isPersonal);
}

bool ContactCardManager::ShowContact(const IAddressBookContactContextPtr &contactContext, bool)
{
    if (!contactContext || !contactContext->GetContact())
        return false;
    emit openContactTab();
    emit showContact(contactContext->GetContact());
    return true;
}

bool ContactCardManager::ShowContact(const IContactPtr &contact, const IContactNumberList &, bool)
{
    emit openContactTab();
    emit showContact(contact);
    return true;
}

bool ContactCardManager::EditContact(
    const IContactPtr &contact, const IAddressBookContactContextPtr &numberToAdd)
{
    return EditContact(contact, numberToAdd ? numberToAdd->DialString() : QString());
}

bool ContactCardManager::EditContact(const IContactPtr &contact, const QString &numberToAdd)
{
    if (!contact)
        return false;
    IContactNumberPtr number = contact->CreatePhoneNumber();
    number->SetType(ab::NumberKindToNumberType(KindOf(numberToAdd)));
    number->SetNumber(numberToAdd);
    if (!CanChangeContact(contact)) {
        emit errorNotice(EditText(contact));
        return false;
    }
    ShowForEditing(contact, number);
    return false;
}

bool ContactCardManager::EditContact(
    const IContactPtr &contact, const IContactNumberPtr &numberToAdd, bool checkExist)
{
    if (checkExist && !CanChangeContact(contact)) {
        emit errorNotice(EditText(contact));
        return false;
    }
    ShowForEditing(contact, numberToAdd);
    return false; // the page reports the outcome itself
}

bool ContactCardManager::ShowForEditing(
    const IContactPtr &contact, const IContactNumberPtr &numberToAdd)
{
    if (numberToAdd && !CheckAddNumberIsPossible(contact, numberToAdd))
        return false;
    emit openContactTab();
    emit showContact(contact);
    emit editContact(contact, numberToAdd);
    return true;
}

void ContactCardManager::RemoveContact(const IContactPtr &contact, bool removeHistory)
{
    if (!contact)
        return;
    if (!CanChangeContact(contact)) {
        emit errorNotice(RemoveText(contact));
        return;
    }
    if (removeHistory && m_removeHistory)
        RemoveHistoryWhenRemoved(contact);
    contact->Remove();
    emit trackEvent(QStringLiteral("addressbook"), QStringLiteral("ak_delContact"));
}

// Removing the history first would lose it when the service then refuses the removal.
void ContactCardManager::RemoveHistoryWhenRemoved(const IContactPtr &contact)
{
    auto *c = contact.data();
    if (m_pendingRemovals.contains(c))
        return;
    auto *pending = new QObject(this);
    m_pendingRemovals.insert(c, pending);
    const QWeakPointer<ab::IContact> weak = contact.toWeakRef();
    const auto finish = [this, c, pending] {
        m_pendingRemovals.remove(c);
        QObject::disconnect(c, nullptr, pending, nullptr);
        pending->deleteLater();
    };
    connect(c, &ab::IContact::contactRemoved, pending, [this, weak, finish] {
        finish();
        if (const IContactPtr removed = weak.toStrongRef())
            m_removeHistory(removed);
    });
    connect(c, &ab::IContact::contactRemoveFailed, pending, finish);
    connect(c, &QObject::destroyed, pending, finish);
}

void ContactCardManager::Init()
{
    if (!m_books)
        return;
    ConnectBookFailures(m_books->GetPersonalAddressBook());
    ConnectBookFailures(m_books->GetExternalAddressBook());
}

void ContactCardManager::Clear() { }

bool ContactCardManager::CanChangeContact(const IContactPtr &contact) const
{
    if (!contact || !m_books)
        return true;
    // Only the corporate directory refuses changes, while it cannot be reached.
    const IAddressBookPtr book = m_books->GetAddressBook(contact);
    if (const auto *external = qobject_cast<const ab::IExternalAddressBook *>(book.data()))
        return external->IsAvailable();
    return true;
}

bool ContactCardManager::CheckAddNumberIsPossible(
    const IContactPtr &contact, const IContactNumberPtr &numberToAdd)
{
    if (!numberToAdd || !contact)
        return true;
    const int type = contact->GetType();
    const int phones = int(contact->GetPhoneNumbers().size());
    bool possible = false;
    if (numberToAdd->GetType() == int(ab::NumberType::EMail))
        possible = contact->GetEMails().size() < ab::GetMaxEmails(type);
    else if (numberToAdd->GetNumberKind() == ab::Sip)
        possible =
            CountSipIds(contact) < ab::GetMaxSipIds(type) || phones < ab::GetMaxPhoneNumbers(type);
    else
        possible = phones < ab::GetMaxPhoneNumbers(type);
    if (!possible)
        emit errorNotice(LimitText());
    return possible;
}

void ContactCardManager::OnContactCreateFailed(const IContactPtr &contact)
{
    emit errorNotice(CreateText(contact));
}

void ContactCardManager::OnContactRemoveFailed(const IContactPtr &contact)
{
    emit errorNotice(RemoveText(contact));
}

void ContactCardManager::OnContactAddFailed(
    const IContactPtr &contact, int code, const QString &description)
{
    emit errorNotice(SaveText(contact, code, description));
}

void ContactCardManager::OnContactEditFailed(const IContactPtr &contact)
{
    emit errorNotice(EditText(contact));
}

void ContactCardManager::OnContactUpdateFailed(
    const IContactPtr &contact, int code, const QString &description)
{
    emit errorNotice(SaveText(contact, code, description));
}

} // namespace ks::gui::addressbook
