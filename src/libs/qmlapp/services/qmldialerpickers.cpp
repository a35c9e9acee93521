/*
 * Connects the dialer's number search, outgoing lines, phone, employee and personal contact models
 * to the running client. Each model owns a DialerServicesLink that stays empty until setServices
 * fills it, directly or through attachContext, which leaves services already set alone. Rights,
 * profile and own contact are read through the link at each call. Address books are pushed
 * instead: followBook, or bindBooks for the number search, binds them at once and again on the
 * manager's signals.
 */
#include "services/qmldialerpickers.h"

#include "kschat/isession.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/iexternaladdressbook.h"
#include "libks/login/login.h"
#include "libks/login/loginutils.h"
#include "models/glue/facade.h"
#include "services/callservices.h"

namespace QmlApp {

ks::addressbook::AddressBookManager *DialerServicesLink::books() const
{
    return services ? services->addressBook() : nullptr;
}

// The number is cast to AccessRight as it is, so callers pass values of that enumeration. Without
// services or a login the answer is false.
bool DialerServicesLink::hasRight(int right) const
{
    ks::login::Login *login = services ? services->login() : nullptr;
    return login && login->HasAccessRight(ks::login::AccessRight(right));
}

// Each step may be missing before sign-in, and any gap gives a null profile.
ks::chat::IProfilePtr DialerServicesLink::profile() const
{
    ks::login::Login *login = services ? services->login() : nullptr;
    const ks::chat::ISessionPtr session = login ? login->GetChatSession() : nullptr;
    return session ? session->GetProfile() : nullptr;
}

ks::addressbook::IContactPtr DialerServicesLink::ownContact() const
{
    ks::addressbook::AddressBookManager *manager = books();
    return manager ? manager->GetProfileContact() : nullptr;
}

// Binds the book that `pick` chooses now and after each `initialized`, and an empty one after
// `cleared`. `pick` is called only with a non-null manager. `owner` is the context of both
// connections and ends them when it dies, so it must be the object that `bind` uses.
void DialerServicesLink::followBook(QObject *owner, const BookOf &pick, const Bind &bind)
{
    ks::addressbook::AddressBookManager *manager = books();
    // Remembering the manager keeps a repeated call from connecting twice, which would bind the
    // book twice for each signal.
    if (manager && manager != m_followed) {
        m_followed = manager;
        // The captured manager is the sender of the signal.
        QObject::connect(manager, &ks::addressbook::AddressBookManager::initialized, owner,
            [manager, pick, bind] { bind(pick(manager)); });
        QObject::connect(
            manager, &ks::addressbook::AddressBookManager::cleared, owner, [bind] { bind({}); });
    }
    // A manager that is already initialized may not signal again, so its current book is bound
    // right away, on repeated calls too.
    if (manager)
        bind(pick(manager));
}

namespace {

Models::NumberSearchSortFilterProxyModel::Sources dialerPickerNumberSearchSources(
    const std::shared_ptr<DialerServicesLink> &link)
{
    Models::NumberSearchSortFilterProxyModel::Sources sources;
    // Only a plain pointer is captured; the model that receives these sources must hold the link
    // for as long as they are in use.
    const DialerServicesLink *held = link.get();
    sources.hasAccessRight = [held](int right) { return held->hasRight(right); };
    sources.profile = [held] { return held->profile(); };
    return sources;
}

// Sets just the own contact and leaves other sources at their defaults, which lets the phone and
// employee lists share it though their Sources types differ.
template<class Sources>
Sources dialerPickerOwnContactSources(const std::shared_ptr<DialerServicesLink> &link)
{
    Sources sources;
    const DialerServicesLink *held = link.get();
    sources.ownContact = [held] { return held->ownContact(); };
    return sources;
}

ks::addressbook::IAddressBookPtr dialerPickerEmployeeBook(
    ks::addressbook::AddressBookManager *manager)
{
    return manager->GetEmployeeAddressBook();
}

} // namespace

// The link is made ahead of the base, whose sources point at it; `m_link` itself is initialised
// too late for that.
QmlNumberSearchModel::QmlNumberSearchModel(QObject *parent)
    : QmlNumberSearchModel(std::make_shared<DialerServicesLink>(), parent)
{
}

QmlNumberSearchModel::QmlNumberSearchModel(
    const std::shared_ptr<DialerServicesLink> &link, QObject *parent)
    : Models::NumberSearchSortFilterProxyModel(dialerPickerNumberSearchSources(link), parent)
    , m_link(link)
{
    connectFacade(Glue::Facade::instance());
}

void QmlNumberSearchModel::attachContext(const ClientContext *context)
{
    if (!m_link->services)
        setServices(callsOf(context));
}

void QmlNumberSearchModel::setServices(CallServices *services)
{
    m_link->services = services;
    bindBooks(false);
    // Sent after the link is set and whether or not the value changed, so a handler that reads it
    // back gets the answer for the new services.
    emit isFaxAvailableChanged();
}

// Hands the current books to the number model. It runs from setServices and again on each
// `initialized`; `force` is passed through to the model.
void QmlNumberSearchModel::bindBooks(bool force)
{
    ks::addressbook::AddressBookManager *books = m_link->books();
    // Connects once for a manager. The `initialized` handler comes back into this method, so
    // without the check each signal would add another connection.
    if (books && books != m_boundManager) {
        m_boundManager = books;
        connect(books, &ks::addressbook::AddressBookManager::initialized, this,
            [this] { bindBooks(false); });
        connect(books, &ks::addressbook::AddressBookManager::cleared, numberModel(),
            &Models::NumberSearchModel::clearBooks);
    }
    if (!books)
        return;
    const auto book = books->GetPersonalAndEmployeesAddressBook();
    const auto external = books->GetExternalAddressBook();
    // The two books are set together or not at all; while either is missing, the number model
    // keeps what it had.
    if (book && external)
        numberModel()->setAddressBooks(book, external, force);
}

QmlOutgoingDialLinesModel::QmlOutgoingDialLinesModel(QObject *parent)
    : Models::OutgoingDialLinesModel(parent)
    , m_link(std::make_shared<DialerServicesLink>())
{
    connectFacade(Glue::Facade::instance());
}

void QmlOutgoingDialLinesModel::attachContext(const ClientContext *context)
{
    if (!m_link->services)
        setServices(callsOf(context));
}

void QmlOutgoingDialLinesModel::setServices(CallServices *services)
{
    // Unlike the other pickers, this model gets its sources here and not in the constructor, so
    // each call attaches a new set. The functions still read the link, so they follow the services
    // even when these are destroyed.
    m_link->services = services;
    Sources sources;
    const DialerServicesLink *held = m_link.get();
    sources.profile = [held] { return held->profile(); };
    // The right to change the outgoing number.
    sources.changeAllowed = [held] {
        ks::login::Login *login = held->services ? held->services->login() : nullptr;
        return ks::login::IsOutgoingNumberChangeAllowed(login);
    };
    attach(std::move(sources));
}

QmlContactPhoneModel::QmlContactPhoneModel(QObject *parent)
    : QmlContactPhoneModel(std::make_shared<DialerServicesLink>(), parent)
{
}

QmlContactPhoneModel::QmlContactPhoneModel(
    const std::shared_ptr<DialerServicesLink> &link, QObject *parent)
    : Models::ContactPhoneSortFilterProxyModel(
          dialerPickerOwnContactSources<Models::ContactPhoneListModel::Sources>(link), parent)
    , m_link(link)
{
}

void QmlContactPhoneModel::attachContext(const ClientContext *context)
{
    if (!m_link->services)
        setServices(callsOf(context));
}

void QmlContactPhoneModel::setServices(CallServices *services)
{
    m_link->services = services;
    // The inner phone model is the owner, not this proxy, because it is what the bind function
    // captures and changes.
    Models::ContactPhoneListModel *model = phoneModel();
    m_link->followBook(
        model,
        [](ks::addressbook::AddressBookManager *manager) {
            return manager->GetPersonalAndEmployeesAddressBook();
        },
        [model](const ks::addressbook::IAddressBookPtr &book) { model->setAddressBook(book); });
}

QmlEmployeeListModel::QmlEmployeeListModel(QObject *parent)
    : QmlEmployeeListModel(std::make_shared<DialerServicesLink>(), parent)
{
}

QmlEmployeeListModel::QmlEmployeeListModel(
    const std::shared_ptr<DialerServicesLink> &link, QObject *parent)
    : Models::EmployeeListModel(
          dialerPickerOwnContactSources<Models::EmployeeListModel::Sources>(link), parent)
    , m_link(link)
{
}

void QmlEmployeeListModel::attachContext(const ClientContext *context)
{
    if (!m_link->services)
        setServices(callsOf(context));
}

void QmlEmployeeListModel::setServices(CallServices *services)
{
    m_link->services = services;
    // This class is itself the list model, so it is both the owner of the connections and the
    // target of the book.
    m_link->followBook(this, &dialerPickerEmployeeBook,
        [this](const ks::addressbook::IAddressBookPtr &book) { setAddressBook(book); });
}

QmlEmployeeListProxyModel::QmlEmployeeListProxyModel(QObject *parent)
    : QmlEmployeeListProxyModel(std::make_shared<DialerServicesLink>(), parent)
{
}

QmlEmployeeListProxyModel::QmlEmployeeListProxyModel(
    const std::shared_ptr<DialerServicesLink> &link, QObject *parent)
    : Models::EmployeeSortFilterProxyModel(
          dialerPickerOwnContactSources<Models::EmployeeListModel::Sources>(link), parent)
    , m_link(link)
{
}

void QmlEmployeeListProxyModel::attachContext(const ClientContext *context)
{
    if (!m_link->services)
        setServices(callsOf(context));
}

void QmlEmployeeListProxyModel::setServices(CallServices *services)
{
    m_link->services = services;
    // As a proxy, this class passes the employee book to its inner list, which also owns the
    // connections.
    Models::EmployeeListModel *model = employeeModel();
    m_link->followBook(model, &dialerPickerEmployeeBook,
        [model](const ks::addressbook::IAddressBookPtr &book) { model->setAddressBook(book); });
}

QmlPersonalContactListModel::QmlPersonalContactListModel(QObject *parent)
    : QmlPersonalContactListModel(std::make_shared<DialerServicesLink>(), parent)
{
}

QmlPersonalContactListModel::QmlPersonalContactListModel(
    const std::shared_ptr<DialerServicesLink> &link, QObject *parent)
    : Models::PersonalContactListSortFilterProxyModel(
          dialerPickerOwnContactSources<Models::EmployeeListModel::Sources>(link), parent)
    , m_link(link)
{
}

void QmlPersonalContactListModel::attachContext(const ClientContext *context)
{
    if (!m_link->services)
        setServices(callsOf(context));
}

void QmlPersonalContactListModel::setServices(CallServices *services)
{
    m_link->services = services;
    // The personal contacts are shown by an employee list model as well; what makes the difference
    // here is the personal book it is given.
    Models::EmployeeListModel *model = personalModel();
    m_link->followBook(
        model,
        [](ks::addressbook::AddressBookManager *manager) {
            return manager->GetPersonalAddressBook();
        },
        [model](const ks::addressbook::IAddressBookPtr &book) { model->setAddressBook(book); });
}

} // namespace QmlApp
