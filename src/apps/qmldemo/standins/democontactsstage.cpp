#include "standins/democontactsstage.h"

#include "models/contacts/addressbookproxymodel.h"
#include "models/contacts/employeesortfilterproxymodel.h"
#include "standins/demoaddressbook.h"

namespace standins {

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

void DemoContactsStage::bindEmployees(QObject *employees)
{
    if (auto *list = qobject_cast<Models::EmployeeSortFilterProxyModel *>(employees))
        list->employeeModel()->setAddressBook(DemoColleagues());
}

void DemoContactsStage::showDirectoryContact(QObject *list)
{
    if (auto *contacts = qobject_cast<Models::AddressBookProxyModel *>(list))
        contacts->actions()->onShowContact(DemoDirectoryContact());
}

} // namespace standins
