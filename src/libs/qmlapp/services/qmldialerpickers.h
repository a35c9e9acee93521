#pragma once

#include <QtCore/QPointer>

#include <memory>

#include "models/calls/outgoingdiallinesmodel.h"
#include "models/contacts/contactphonesortfilterproxymodel.h"
#include "models/contacts/employeesortfilterproxymodel.h"
#include "models/contacts/numbersearchsortfilterproxymodel.h"
#include "models/contacts/personalcontactlistsortfilterproxymodel.h"
#include "qmlapp/clientcontext.h"

namespace ks::addressbook {
class AddressBookManager;
}

namespace QmlApp {

class CallServices;

/// What the dialer's lists read of the running client: the services of their engine, set
/// once the object is complete (the sources are made before it is).
struct DialerServicesLink
{
    QPointer<CallServices> services;

    ks::addressbook::AddressBookManager *books() const;
    bool hasRight(int right) const;
    ks::chat::IProfilePtr profile() const;
    ks::addressbook::IContactPtr ownContact() const;

    using BookOf =
        std::function<ks::addressbook::IAddressBookPtr(ks::addressbook::AddressBookManager *)>;
    using Bind = std::function<void(const ks::addressbook::IAddressBookPtr &)>;
    /// Binds the book `pick` chooses now and again whenever the manager is initialised;
    /// unbinds it when the manager is cleared. Follows one manager, for `owner`'s life.
    void followBook(QObject *owner, const BookOf &pick, const Bind &bind);

private:
    QPointer<ks::addressbook::AddressBookManager> m_followed;
};

/// The suggestions under the dialer's number field ("NumberSearchFilterProxyModel {}"):
/// follows the address books of its engine's services and the facade's sign-in.
class QmlNumberSearchModel : public Models::NumberSearchSortFilterProxyModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit QmlNumberSearchModel(QObject *parent = nullptr);

    void attachContext(const ClientContext *context) override;
    /// Takes the services given instead of the engine's (tests and the demo).
    void setServices(CallServices *services);

private:
    QmlNumberSearchModel(const std::shared_ptr<DialerServicesLink> &link, QObject *parent);
    void bindBooks(bool force);

    std::shared_ptr<DialerServicesLink> m_link;
    QPointer<ks::addressbook::AddressBookManager> m_boundManager;
};

/// The outgoing-number selector's lines ("OutgoingDialLinesModel {}").
class QmlOutgoingDialLinesModel : public Models::OutgoingDialLinesModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit QmlOutgoingDialLinesModel(QObject *parent = nullptr);

    void attachContext(const ClientContext *context) override;
    void setServices(CallServices *services);

private:
    std::shared_ptr<DialerServicesLink> m_link;
};

/// The numbers of the call panel's transfer and add-member picker
/// ("ContactPhoneFilterProxyModel {}").
class QmlContactPhoneModel : public Models::ContactPhoneSortFilterProxyModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit QmlContactPhoneModel(QObject *parent = nullptr);

    void attachContext(const ClientContext *context) override;
    void setServices(CallServices *services);

private:
    QmlContactPhoneModel(const std::shared_ptr<DialerServicesLink> &link, QObject *parent);

    std::shared_ptr<DialerServicesLink> m_link;
};

/// The employees of a chat page's list ("EmployeeListModel {}").
class QmlEmployeeListModel : public Models::EmployeeListModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit QmlEmployeeListModel(QObject *parent = nullptr);

    void attachContext(const ClientContext *context) override;
    void setServices(CallServices *services);

private:
    QmlEmployeeListModel(const std::shared_ptr<DialerServicesLink> &link, QObject *parent);

    std::shared_ptr<DialerServicesLink> m_link;
};

/// The colleagues a chat page picks from ("EmployeeListProxyModel {}").
class QmlEmployeeListProxyModel : public Models::EmployeeSortFilterProxyModel,
                                  public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit QmlEmployeeListProxyModel(QObject *parent = nullptr);

    void attachContext(const ClientContext *context) override;
    void setServices(CallServices *services);

private:
    QmlEmployeeListProxyModel(const std::shared_ptr<DialerServicesLink> &link, QObject *parent);

    std::shared_ptr<DialerServicesLink> m_link;
};

/// The personal contacts the call panel gives a number to
/// ("PersonalContactListFilterProxyModel {}").
class QmlPersonalContactListModel : public Models::PersonalContactListSortFilterProxyModel,
                                    public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit QmlPersonalContactListModel(QObject *parent = nullptr);

    void attachContext(const ClientContext *context) override;
    void setServices(CallServices *services);

private:
    QmlPersonalContactListModel(const std::shared_ptr<DialerServicesLink> &link, QObject *parent);

    std::shared_ptr<DialerServicesLink> m_link;
};

} // namespace QmlApp
