/*
 * Fills the contact and colleague lists that a scene hands over with the demo's address books.
 * Each method takes a plain QObject, casts it to the model it needs and does nothing if that
 * fails, so a null or unsuitable object is passed over without a sign.
 */
#include "standins/democontactsstage.h"

#include "models/contacts/addressbookproxymodel.h"
#include "models/contacts/employeesortfilterproxymodel.h"
#include "models/conversations/forwardlistsortfilterproxymodel.h"
#include "standins/demoaddressbook.h"

namespace standins {

// The shown types and sources are set before the books, so the filter is in place when the rows
// arrive.
void DemoContactsStage::bind(QObject *list)
{
    auto *contacts = qobject_cast<Models::AddressBookProxyModel *>(list);
    if (!contacts)
        return;
    contacts->setShownContactTypes({ 3, 0, 1 });
    contacts->setShownSources({ QStringLiteral("all") });
    contacts->addressBookModel()->setAddressBooks(DemoAddressBook(), {}, true);
}

void DemoContactsStage::bindCrowd(QObject *list, int count)
{
    auto *contacts = qobject_cast<Models::AddressBookProxyModel *>(list);
    if (!contacts)
        return;
    contacts->setShownContactTypes({ 3, 0, 1 });
    contacts->setShownSources({ QStringLiteral("all") });
    contacts->addressBookModel()->setAddressBooks(DemoCrowdAddressBook(count), {}, true);
}

namespace {

// Two kinds of list are accepted: the employee list holds the colleagues' model itself, the
// forward list one level deeper, in its forward model. Null for anything else, which callers have
// to check.
Models::EmployeeListModel *colleaguesOf(QObject *employees)
{
    if (auto *list = qobject_cast<Models::EmployeeSortFilterProxyModel *>(employees))
        return list->employeeModel();
    if (auto *targets = qobject_cast<Models::ForwardListSortFilterProxyModel *>(employees))
        return targets->forwardModel()->employeeModel();
    return nullptr;
}

} // namespace

void DemoContactsStage::bindEmployees(QObject *employees)
{
    if (Models::EmployeeListModel *colleagues = colleaguesOf(employees))
        colleagues->setAddressBook(DemoColleagues());
}

void DemoContactsStage::bindColleagueCrowd(QObject *employees, int count)
{
    if (Models::EmployeeListModel *colleagues = colleaguesOf(employees))
        colleagues->setAddressBook(DemoColleagueCrowd(count));
}

// Calls the handler directly with a contact made for it, without looking it up in the list's
// books.
void DemoContactsStage::showDirectoryContact(QObject *list)
{
    if (auto *contacts = qobject_cast<Models::AddressBookProxyModel *>(list))
        contacts->actions()->onShowContact(DemoDirectoryContact());
}

} // namespace standins
