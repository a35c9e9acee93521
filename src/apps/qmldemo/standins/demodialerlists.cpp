/*
 * Fills the dialer's real list models with the demo's data. Three of them start from empty sources
 * and then get a demo book through their inner model. The outgoing lines read the profile from the
 * context's chat session whenever their source is called. QML can create all of them once
 * registerDialerListStandIns has run.
 */
#include "standins/demodialerlists.h"

#include <QtCore/QPointer>
#include <QtQml/qqml.h>

#include "kschat/isession.h"
#include "libks/addressbook/icontact.h"
#include "standins/demoaddressbook.h"

namespace demo {

DemoNumberSearch::DemoNumberSearch(QObject *parent)
    : Models::NumberSearchSortFilterProxyModel(Sources {}, parent)
{
    // Made over its sources, the model takes no books of the client context.
    numberModel()->setAddressBooks(standins::DemoDialerAddressBook(), {}, false);
}

DemoOutgoingDialLines::DemoOutgoingDialLines(QObject *parent)
    : Models::OutgoingDialLinesModel(parent)
{
}

void DemoOutgoingDialLines::setChangeAllowed(bool allowed)
{
    if (allowed == m_changeAllowed)
        return;
    // Written before the signal, so a slot that reads changeAllowed sees the new value.
    m_changeAllowed = allowed;
    emit outgoingLinesChangeEnabledChanged();
}

void DemoOutgoingDialLines::attachContext(Models::ModelContext *context)
{
    // The guarded pointer turns null when the context is destroyed, so the profile source then
    // gives null instead of reading a dead object.
    const QPointer<Models::ModelContext> held(context);
    Sources sources;
    sources.profile = [held]() -> ks::chat::IProfilePtr {
        const ks::chat::ISessionPtr session = held ? held->chatSession() : nullptr;
        return session ? session->GetProfile() : nullptr;
    };
    // Reads the field at each call, so a later setChangeAllowed needs no new attach.
    sources.changeAllowed = [this] { return m_changeAllowed; };
    attach(std::move(sources));
}

DemoContactPhones::DemoContactPhones(QObject *parent)
    : Models::ContactPhoneSortFilterProxyModel(Models::ContactPhoneListModel::Sources {}, parent)
    , m_book(standins::DemoDialerAddressBook())
{
    phoneModel()->setAddressBook(m_book);
}

void DemoContactPhones::addEmployee(const QString &id, const QString &name, const QString &number)
{
    const ks::addressbook::IContactPtr contact = m_book->CreateContact();
    contact->SetType(ks::addressbook::EmployeeContact);
    contact->SetId(id);
    contact->SetName(name);
    const auto phone = contact->CreatePhoneNumber();
    phone->SetType(2);
    phone->SetNumber(number);
    contact->AddPhoneNumber(phone);
    // Added last, so the book receives the contact with its type, id, name and number set.
    m_book->AddContact(contact);
}

DemoPersonalContacts::DemoPersonalContacts(QObject *parent)
    : Models::PersonalContactListSortFilterProxyModel(Models::EmployeeListModel::Sources {}, parent)
{
    personalModel()->setAddressBook(standins::DemoDialerPersonalBook());
}

void registerDialerListStandIns()
{
    const char *uri = "Demo.Calls";
    qmlRegisterType<DemoNumberSearch>(uri, 1, 0, "DemoNumberSearch");
    qmlRegisterType<DemoOutgoingDialLines>(uri, 1, 0, "DemoOutgoingDialLines");
    qmlRegisterType<DemoContactPhones>(uri, 1, 0, "DemoContactPhones");
    qmlRegisterType<DemoPersonalContacts>(uri, 1, 0, "DemoPersonalContacts");
}

} // namespace demo
