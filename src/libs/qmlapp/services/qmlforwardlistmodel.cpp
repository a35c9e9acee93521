/*
 * Supplies the forwarding dialog's model with services and the employee address book, from
 * setServices or else from the context.
 */
#include "services/qmlforwardlistmodel.h"

#include "libks/addressbook/addressbookmanager.h"
#include "services/callservices.h"

namespace QmlApp {

// Delegates so that one link reaches both the base model's sources and m_link; the base is built
// before the member.
QmlForwardListProxyModel::QmlForwardListProxyModel(QObject *parent)
    : QmlForwardListProxyModel(std::make_shared<ChatModelsLink>(), parent)
{
}

QmlForwardListProxyModel::QmlForwardListProxyModel(
    const std::shared_ptr<ChatModelsLink> &link, QObject *parent)
    : Models::ForwardListSortFilterProxyModel(ChatModelsLink::sourcesOf(link), parent)
    , m_link(link)
{
}

void QmlForwardListProxyModel::attachContext(const ClientContext *context)
{
    if (!m_link->services)
        setServices(callsOf(context));
}

void QmlForwardListProxyModel::setServices(CallServices *services)
{
    m_link->services = services;
    // Hands over null when there are no services or no address book.
    forwardModel()->employeeModel()->setAddressBook(services && services->addressBook()
            ? services->addressBook()->GetEmployeeAddressBook()
            : nullptr);
}

} // namespace QmlApp
