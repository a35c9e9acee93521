#pragma once

#include <QtCore/QObject>

namespace standins {

/// Puts a contacts page's list into the demo's state, for the scenes and the page's tests:
/// the demo's address book bound, and a directory contact the list does not hold shown
/// beside it, as when another part of the client asks for it.
class DemoContactsStage : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// Shows every contact type and source of the demo's address book in `list` (an
    /// AddressBookProxyModel).
    Q_INVOKABLE void bind(QObject *list);
    /// Shows `count` made-up employees in `list`, as a large company's book.
    Q_INVOKABLE void bindCrowd(QObject *list, int count);
    /// Gives `employees` (an EmployeeListProxyModel, or the forward targets'
    /// ForwardListSortFilterProxyModel) the demo's employees as its colleagues.
    Q_INVOKABLE void bindEmployees(QObject *employees);
    /// Gives `employees` (as above) `count` made-up colleagues, as a large company's.
    Q_INVOKABLE void bindColleagueCrowd(QObject *employees, int count);
    /// Asks `list`'s actions to show the demo's directory contact, which no list holds.
    Q_INVOKABLE void showDirectoryContact(QObject *list);
};

} // namespace standins
