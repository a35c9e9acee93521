#pragma once

#include "models/calls/outgoingdiallinesmodel.h"
#include "models/contacts/contactphonesortfilterproxymodel.h"
#include "models/contacts/numbersearchsortfilterproxymodel.h"
#include "models/contacts/personalcontactlistsortfilterproxymodel.h"

namespace demo {

// The dialer's lists over what the demo has in place of the sign-in's address book and
// profile: the real models, given their data (standins::DemoDialerAddressBook and the demo's
// signed-in chat session).

/// The suggestions under the number field, over the dialer's address book; no directory.
class DemoNumberSearch : public Models::NumberSearchSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit DemoNumberSearch(QObject *parent = nullptr);
};

/// The outgoing lines of the demo's signed-in chat session (signed in before the list is
/// made), which the user may change unless told otherwise.
class DemoOutgoingDialLines : public Models::OutgoingDialLinesModel
{
    Q_OBJECT
    /// Stands for the sign-in's right to change the outgoing number.
    Q_PROPERTY(bool changeAllowed READ changeAllowed WRITE setChangeAllowed NOTIFY
            outgoingLinesChangeEnabledChanged)

public:
    explicit DemoOutgoingDialLines(QObject *parent = nullptr);

    bool changeAllowed() const { return m_changeAllowed; }
    void setChangeAllowed(bool allowed);

protected:
    /// Reads the context's chat session: the demo has no login.
    void attachContext(Models::ModelContext *context) override;

private:
    bool m_changeAllowed = true;
};

/// The numbers of the transfer and add-member picker, over the dialer's address book.
class DemoContactPhones : public Models::ContactPhoneSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit DemoContactPhones(QObject *parent = nullptr);

    /// An employee with one number joins the book, as when the company's list grows.
    Q_INVOKABLE void addEmployee(const QString &id, const QString &name, const QString &number);

private:
    ks::addressbook::IAddressBookPtr m_book;
};

/// The personal contacts a caller's number can be given to, over the dialer's address book.
class DemoPersonalContacts : public Models::PersonalContactListSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit DemoPersonalContacts(QObject *parent = nullptr);
};

/// Registers the dialer's lists as "Demo.Calls"; registerCallStandIns calls it.
void registerDialerListStandIns();

} // namespace demo
