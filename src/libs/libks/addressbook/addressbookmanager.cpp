/*
 * Creates address books on first request, joins some of them into merged books and binds them to
 * the chat session of the login. The login's signals drive the cycle: authorization or
 * registration runs Init, and unregistering runs Clear, which lets go of the books. The getters
 * cache what they make, so Init, the merged books and outside callers work on the same instances
 * until Clear. Calls of the phone get contexts that are matched against the look-up book.
 * Registration also starts two imports into the personal book, one after the other.
 */
#include "libks/addressbook/addressbookmanager.h"

#include <QtCore/QCoreApplication>

#include "common/logger/logger.h"
#include "kschat/isession.h"
#include "libks/addressbook/addressbooksyncabledecorator.h"
#include "libks/addressbook/callpresencemonitor.h"
#include "libks/addressbook/complexaddressbook.h"
#include "libks/addressbook/conferenceroomaddressbook.h"
#include "libks/addressbook/contactcontextmanager.h"
#include "libks/addressbook/employeeaddressbook.h"
#include "libks/addressbook/externaladdressbook.h"
#include "libks/addressbook/externalphonebook.h"
#include "libks/addressbook/historycontactcontextmanager.h"
#include "libks/addressbook/ks1addressbookimporter.h"
#include "libks/addressbook/ks2addressbookimporter.h"
#include "libks/addressbook/personaladdressbook.h"
#include "libks/addressbook/profileaddressbook.h"
#include "libks/addressbook/yellowpagesaddressbook.h"
#include "libks/login/login.h"
#include "phone/call/icall.h"
#include "phone/iphone.h"
#include "vpbx/ivpbx.h"

KS_LOG_CATEGORY("libks.addressbook");

namespace ks::addressbook {

namespace {

void RegisterMetaTypes()
{
    // The initializer of a function-local static runs once per process, so further managers do not
    // repeat the registration.
    static const bool registered = [] {
        qRegisterMetaType<IContactPtr>("ks::addressbook::IContactPtr");
        qRegisterMetaType<IContactList>("ks::addressbook::IContactList");
        // Registering a shared pointer to a QObject kind already lets Qt convert it to
        // QObject *; a second converter would only be refused with a warning.
        if (!QMetaType::hasRegisteredConverterFunction<IContactPtr, QObject *>())
            QMetaType::registerConverter<IContactPtr, QObject *>(
                [](const IContactPtr &contact) -> QObject * { return contact.data(); });
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

AddressBookManager::AddressBookManager(ks::login::Login *login, QObject *parent)
    : QObject(parent)
    , m_login(login)
    , m_contactContextManager(new contact::ContactContextManager(this))
{
    RegisterMetaTypes();
    // Without a login nothing triggers Init or Clear; the getters still hand out unbound books.
    if (!m_login)
        return;
    connect(m_login, &ks::login::Login::authorized, this, &AddressBookManager::OnAuthorized);
    connect(m_login, &ks::login::Login::registered, this, &AddressBookManager::OnRegistered);
    // Both signals share one handler, so a sign-out that emits both runs Clear twice and emits
    // cleared twice; receivers of cleared must cope with the repeat.
    connect(m_login, &ks::login::Login::unregistering, this, &AddressBookManager::OnUnregistered);
    connect(m_login, &ks::login::Login::unregistered, this, &AddressBookManager::OnUnregistered);
    connect(m_login, &ks::login::Login::userChanged, this, &AddressBookManager::OnUserChanged);
}

AddressBookManager::~AddressBookManager()
{
    LOG_DEBUG() << "AddressBookManager::~AddressBookManager(void)";
    // Leaves the account without subscriptions even while others still hold the monitor.
    if (m_presenceMonitor)
        m_presenceMonitor->ClearPresence();
}

QSharedPointer<AddressBookManager> AddressBookManager::CreateInstance(ks::login::Login *login)
{
    return QSharedPointer<AddressBookManager>::create(login);
}

IAddressBookPtr AddressBookManager::GetPersonalAddressBook()
{
    // A book requested before sign-in stays cached, so Init later binds that same instance and
    // early holders need not fetch it again.
    if (!m_personal)
        m_personal = PersonalAddressBook::Create();
    return m_personal;
}

IAddressBookPtr AddressBookManager::GetEmployeeAddressBook()
{
    // The flag alone tells the two employee books apart: false here, true for the deleted ones.
    // Init gives both the same chat contact list.
    if (!m_employees)
        m_employees = EmployeeAddressBook::Create(false);
    return m_employees;
}

IAddressBookPtr AddressBookManager::GetDeletedEmployeeAddressBook()
{
    if (!m_deletedEmployees)
        m_deletedEmployees = EmployeeAddressBook::Create(true);
    return m_deletedEmployees;
}

IAddressBookPtr AddressBookManager::GetProfileAddressBook()
{
    if (!m_profile)
        m_profile = ProfileAddressBook::Create();
    return m_profile;
}

IAddressBookPtr AddressBookManager::GetYellowPagesAddressBook()
{
    if (!m_yellowPages)
        m_yellowPages = YellowPagesAddressBook::Create();
    return m_yellowPages;
}

IAddressBookPtr AddressBookManager::GetConferenceRoomAddressBook()
{
    if (!m_conferenceRooms) {
        m_conferenceRooms = ConferenceRoomAddressBook::Create();
        // The book may outlive the manager; its rooms then find no creator.
        QPointer<AddressBookManager> self(this);
        // The cast is unchecked and holds only while Create returns a ConferenceRoomAddressBook.
        static_cast<ConferenceRoomAddressBook *>(m_conferenceRooms.data())
            ->SetCreatorFinder([self](const QString &account) {
                // FindContact searches the full book, which contains this very book, so the
                // creator is looked up when asked for and not while the book is being made. The
                // result is null until Init has made the history context manager.
                return self ? self->FindContact(account) : contact::IAddressBookContactContextPtr();
            });
    }
    return m_conferenceRooms;
}

QSharedPointer<IExternalAddressBook> AddressBookManager::GetExternalAddressBook()
{
    if (!m_external)
        m_external = ExternalAddressBook::Create();
    return m_external;
}

IAddressBookPtr AddressBookManager::GetExternalPhoneBook()
{
    if (!m_externalPhoneBook) {
        // A book made before sign-in may start with a null session; Init passes the current one
        // through SetSession.
        m_externalPhoneBook =
            ExternalPhoneBook::Create(m_login ? m_login->GetChatSession() : chat::ISessionPtr());
    }
    return m_externalPhoneBook;
}

// The monitor receives the sources when it is created, and Clear keeps the monitor, so calling
// this later has no effect on an existing one.
void AddressBookManager::SetCallPresenceSources(AccountSource account, EnabledSource enabled)
{
    m_presenceAccount = std::move(account);
    m_presenceEnabled = std::move(enabled);
}

void AddressBookManager::SetPhone(ks::phone::IPhone *phone)
{
    // Dropping the old connection keeps a replaced phone from reaching OnCallCreated, and keeps
    // setting the same phone twice from handling its calls twice. Calls already created stay
    // connected through their own finished signal. Passing null just detaches.
    if (m_phone)
        m_phone->disconnect(this);
    m_phone = phone;
    if (phone)
        connect(phone, &ks::phone::IPhone::callCreated, this, &AddressBookManager::OnCallCreated);
}

void AddressBookManager::OnCallCreated(const QSharedPointer<ks::phone::ICall> &call)
{
    if (!call)
        return;
    connect(call.data(), &ks::phone::ICall::finished, this, &AddressBookManager::OnCallFinished);
    // A call without a context of its own gets none (null is passed on).
    call->ReplaceContact(
        m_contactContextManager->CreateContext(call->GetContactContext(), call->GetCallID()));
}

void AddressBookManager::OnCallFinished()
{
    // sender() is set only while a signal is being delivered, so this slot does nothing when
    // called directly.
    const auto *call = qobject_cast<const ks::phone::ICall *>(sender());
    if (!call)
        return;
    // Relies on the call still holding the context given to it in OnCallCreated; a context of
    // another type becomes null in the cast.
    m_contactContextManager->RemoveContext(
        call->GetContactContext().dynamicCast<contact::IAddressBookContactContext>());
}

QSharedPointer<ICallPresenceMonitor> AddressBookManager::GetCallPresenceMonitor()
{
    if (!m_presenceMonitor) {
        AccountSource account = m_presenceAccount;
        // Calling an empty std::function throws std::bad_function_call, so unset sources get
        // defaults: no account, and presence counted as switched on.
        if (!account)
            account = [] { return static_cast<ks::phone::IAccount *>(nullptr); };
        EnabledSource enabled = m_presenceEnabled;
        if (!enabled)
            enabled = [] { return true; };
        m_presenceMonitor = QSharedPointer<CallPresenceMonitor>::create(account, enabled);
    }
    // The monitor outlives a sign-out: Clear empties its presence but keeps the object, and the
    // next Init gives it the new merged book.
    return m_presenceMonitor;
}

IContactPtr AddressBookManager::GetProfileContact()
{
    const IContactList contacts = GetProfileAddressBook()->GetContacts();
    // Exactly one contact counts as the profile. With none there is nothing to return, and with
    // two the choice would be arbitrary, so both cases give null.
    return contacts.size() == 1 ? contacts.constFirst() : IContactPtr();
}

// Fills the caller's cache field once and returns it unchanged afterwards. The callers' member
// lists are evaluated on each call, so the member books get created even when the merged book
// exists, but a filled field ignores them. Resetting a member without its merged books would
// therefore leave those reading the old instance.
IAddressBookPtr AddressBookManager::Merged(
    IAddressBookPtr &field, const QList<IAddressBookPtr> &members)
{
    if (!field) {
        field = IAddressBookPtr(
            new AddressBookSyncableDecorator(IAddressBookPtr(new ComplexAddressBook(members))));
    }
    return field;
}

IAddressBookPtr AddressBookManager::GetLookupAddressBook()
{
    // Differs from the full book in one member: yellow pages here, deleted employees there.
    // Employees who left are thus found for history but not for calls.
    return Merged(m_lookup,
        { GetProfileAddressBook(), GetEmployeeAddressBook(), GetConferenceRoomAddressBook(),
            GetPersonalAddressBook(), GetExternalPhoneBook(), GetYellowPagesAddressBook() });
}

IAddressBookPtr AddressBookManager::GetFullAddressBook()
{
    return Merged(m_full,
        { GetProfileAddressBook(), GetEmployeeAddressBook(), GetConferenceRoomAddressBook(),
            GetPersonalAddressBook(), GetExternalPhoneBook(), GetDeletedEmployeeAddressBook() });
}

IAddressBookPtr AddressBookManager::GetPersonalAndEmployeesAddressBook()
{
    return Merged(m_personalAndEmployees, { GetEmployeeAddressBook(), GetPersonalAddressBook() });
}

IAddressBookPtr AddressBookManager::GetAddressBook(const IContactPtr &contact)
{
    // The result can be null, for a null contact as well as for a kind not listed below, so
    // callers must check it.
    if (!contact)
        return {};
    switch (contact->GetType()) {
    case Personal:
        return GetPersonalAddressBook();
    case EmployeeContact:
        // The choice follows the contact's present state: the same employee is attributed to the
        // other book once marked as deleted.
        return contact->IsDeleted() ? GetDeletedEmployeeAddressBook() : GetEmployeeAddressBook();
    case ConferenceRoom:
        return GetConferenceRoomAddressBook();
    case Profile:
        return GetProfileAddressBook();
    case YellowPages:
        return GetYellowPagesAddressBook();
    case External:
        // External contacts belong to the directory itself, although the merged books reach them
        // through the external phone book.
        return GetExternalAddressBook();
    default:
        return {};
    }
}

bool AddressBookManager::IsInitialized() const
{
    return m_initialized;
}

void AddressBookManager::Init()
{
    const chat::ISessionPtr session = m_login ? m_login->GetChatSession() : chat::ISessionPtr();
    if (!session) {
        LOG_WARN() << "No chat session to bind the address books to";
        return;
    }
    // The getters create whatever has not been requested yet, so binding does not depend on
    // earlier use. A book of an unexpected type makes the cast null and is left unbound.
    if (auto *personal = qobject_cast<PersonalAddressBook *>(GetPersonalAddressBook().data()))
        personal->SetChatContactsList(session->GetContactList());
    for (const auto &book : { GetEmployeeAddressBook(), GetDeletedEmployeeAddressBook() }) {
        if (auto *employees = qobject_cast<EmployeeAddressBook *>(book.data()))
            employees->SetChatContactsList(session->GetContactList());
    }
    if (auto *profile = qobject_cast<ProfileAddressBook *>(GetProfileAddressBook().data()))
        profile->SetProfile(session->GetProfile());
    if (auto *rooms =
            qobject_cast<ConferenceRoomAddressBook *>(GetConferenceRoomAddressBook().data()))
        rooms->SetChatContactsList(session->GetContactList());
    if (auto *pages = qobject_cast<YellowPagesAddressBook *>(GetYellowPagesAddressBook().data()))
        pages->SetYellowPages(session->GetYellowPages());
    // Without the PBX session the directory stays unbound: the book answers as unavailable.
    const auto vpbxSession = m_login->GetVpbxSession();
    // The directory and the external phone book share this one provider, or both get null.
    const auto provider = vpbxSession ? vpbx::IAddressBookProvider::CreateInstance(vpbxSession)
                                      : QSharedPointer<vpbx::IAddressBookProvider>();
    GetExternalAddressBook()->SetAddressBookProvider(provider);
    if (auto *phoneBook = qobject_cast<ExternalPhoneBook *>(GetExternalPhoneBook().data())) {
        phoneBook->SetSession(session);
        phoneBook->SetAddressBookProvider(provider);
        phoneBook->SetExternalAddressBook(GetExternalAddressBook());
    }
    // Passed as a raw pointer while m_lookup keeps the ownership, which is why Clear passes
    // nullptr when it releases the book.
    m_contactContextManager->SetAddressBook(GetLookupAddressBook().data());
    // Usually null already after Clear. Deleting here covers a repeated Init, so that two history
    // managers never exist side by side.
    delete m_historyContextManager;
    m_historyContextManager =
        new contact::HistoryContactContextManager(GetFullAddressBook().data(), this);
    GetCallPresenceMonitor()->SetAddressBook(GetPersonalAndEmployeesAddressBook());
    // The external book may have just been created, after the last userChanged, so the access
    // rights are handed over here as well.
    OnUserChanged();
}

void AddressBookManager::OnUserChanged()
{
    using ks::login::AccessRight;
    const auto has = [this](
                         AccessRight right) { return m_login && m_login->HasAccessRight(right); };
    // Without a login the three rights are false. The call creates the external book if it does
    // not exist yet.
    GetExternalAddressBook()->SetAccessRights(has(AccessRight::ExternalAddressBookView),
        has(AccessRight::ExternalAddressBookEdit), has(AccessRight::ExternalAddressBookDelete));
}

contact::HistoryContactContextManager *AddressBookManager::GetHistoryContextManager() const
{
    return m_historyContextManager;
}

QSharedPointer<contact::IAddressBookContactContext> AddressBookManager::FindContact(
    const QString &number)
{
    if (!m_historyContextManager)
        return {};
    const auto context = m_historyContextManager->GetContext(number, QString());
    // Runs after GetContext so that a context made just now takes part in the mapping and is bound
    // when returned.
    m_historyContextManager->UpdateMappingNow();
    return context;
}

contact::ContactContextManager *AddressBookManager::GetContactContextManager() const
{
    return m_contactContextManager;
}

void AddressBookManager::Clear()
{
    // Holders keep their books alive; the next request makes new, unbound ones.
    m_personal.reset();
    m_employees.reset();
    m_deletedEmployees.reset();
    m_profile.reset();
    m_conferenceRooms.reset();
    m_yellowPages.reset();
    m_external.reset();
    m_externalPhoneBook.reset();
    // Merged leaves a filled field alone, so without these resets the next sign-in would go on
    // reading the released member books.
    m_lookup.reset();
    m_full.reset();
    m_personalAndEmployees.reset();
    m_contactContextManager->SetAddressBook(nullptr);
    // The QPointer turns null with the deletion, so FindContact returns null from here on.
    delete m_historyContextManager;
    if (m_presenceMonitor)
        m_presenceMonitor->ClearPresence();
    // An import bound to the released book would wait forever; the next sign-in starts anew.
    if (m_import)
        m_import->deleteLater();
    // deleteLater acts only when control returns to the event loop, and the QPointer would stay
    // set until then; clearing it now lets an immediate new registration start its import.
    m_import = nullptr;
    // Emitted last, so receivers that request a book already get a new one.
    emit cleared();
}

void AddressBookManager::OnAuthorized()
{
    // Reached from both authorized and registered; whichever comes first does the work, and the
    // other finds the flag set.
    if (m_initialized)
        return;
    Init();
    // Set before the signal, so receivers of initialized see IsInitialized return true.
    m_initialized = true;
    emit initialized();
}

void AddressBookManager::OnRegistered()
{
    // The books are bound before the import writes into the personal one.
    OnAuthorized();
    ImportEarlierBooks();
}

void AddressBookManager::SetImportFolders(const QString &dataFolder, const QString &cacheFolder)
{
    m_importDataFolder = dataFolder;
    m_importCacheFolder = cacheFolder;
}

bool AddressBookManager::IsChatAvailable()
{
    if (!m_login)
        return false;
    // Asking has a side effect: an unregistered chat shows the user a notice, so ask only when an
    // action really depends on it. A missing login is answered silently.
    if (m_login->IsChatRegistered())
        return true;
    emit errorNotice(QCoreApplication::translate("ks::Application", "Сервис временно недоступен"));
    return false;
}

void AddressBookManager::ImportEarlierBooks()
{
    // An empty data folder switches off both imports, whatever the cache folder holds.
    if (m_import || m_importDataFolder.isEmpty() || !m_login)
        return;
    auto *first = new KS1AddressBookImporter(GetPersonalAddressBook(), m_importDataFolder, this);
    // Exists is tested first, so the notice from IsChatAvailable is not raised here when there is
    // no book to move.
    if (!first->Exists() || !IsChatAvailable()) {
        delete first;
        return ImportKS2AddressBook();
    }
    m_import = first;
    connect(first, &KS1AddressBookImporter::errorNotice, this, &AddressBookManager::errorNotice);
    connect(first, &KS1AddressBookImporter::tooManyContacts, this,
        &AddressBookManager::ShowTooMuchContactsMessage);
    // The second import counts the first one's contacts against the limit, so it waits.
    connect(first, &KS1AddressBookImporter::finished, this, [this, first] {
        // The importer is still emitting finished at this point, so it must not be deleted
        // directly. ImportKS2AddressBook then points m_import at the second importer.
        first->deleteLater();
        ImportKS2AddressBook();
    });
    // Started after the connections, so that signals emitted during the call itself are not lost.
    first->Import();
}

void AddressBookManager::ImportKS2AddressBook()
{
    // Checked again because the first import may end much later, when the login is already gone.
    if (!m_login)
        return;
    const QString folder =
        KS2AddressBookImporter::ContactsFolder(m_importCacheFolder, m_login->GetCache().sipId());
    // The availability check is passed as a callback, to be asked when the importer needs it.
    // Capturing this is fine since the importer is a child of the manager.
    auto *importer = new KS2AddressBookImporter(
        GetPersonalAddressBook(), KS2AddressBookImporter::StorePath(folder), folder,
        m_login->GetCache().sipId(), [this] { return IsChatAvailable(); }, this);
    m_import = importer;
    connect(importer, &KS2AddressBookImporter::errorNotice, this, &AddressBookManager::errorNotice);
    connect(importer, &KS2AddressBookImporter::tooManyContacts, this,
        &AddressBookManager::ShowTooMuchContactsMessage);
    // Deleting the importer also empties m_import, which lets a later registration import again.
    connect(importer, &KS2AddressBookImporter::finished, importer, &QObject::deleteLater);
    importer->Import();
}

void AddressBookManager::OnUnregistered()
{
    // Lowered before Clear, so receivers of cleared see IsInitialized return false and the next
    // authorization runs Init again.
    m_initialized = false;
    Clear();
}

QString AddressBookManager::TooMuchContactsText()
{
    return QCoreApplication::translate("ks::addressbook::AddressBookManager",
        "Невозможно создать больше %1 контактов в адресной книге.")
        .arg(kMaxPersonalContacts);
}

void AddressBookManager::ShowTooMuchContactsMessage()
{
    emit errorNotice(TooMuchContactsText());
}

} // namespace ks::addressbook
