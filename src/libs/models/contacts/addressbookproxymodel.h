#pragma once

#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>

#include <memory>

#include "models/base/modelcontext.h"
#include "models/contacts/addressbookactions.h"
#include "models/contacts/addressbooksortfilterproxymodel.h"

namespace ks::addressbook {
class AddressBookManager;
}

namespace Models {

/// The address-book page's list, made by the page ("AddressBookProxyModel {}"): once
/// complete it takes the client's services from the client context, binds the address book
/// and follows the facade's user changes. Its actions are `actions`.
class AddressBookProxyModel : public Models::AddressBookSortFilterProxyModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Models::AddressBookActions *actions READ actions CONSTANT)
    Q_PROPERTY(QList<int> shownContactTypes READ shownContactTypes NOTIFY shownContactTypesChanged)
    Q_PROPERTY(QStringList shownSources READ shownSources NOTIFY shownSourcesChanged)

public:
    explicit AddressBookProxyModel(QObject *parent = nullptr);
    ~AddressBookProxyModel() override;

    /// Takes the services of the context (the page's, or one given in C++).
    void attachContext(ModelContext *context) override;

    AddressBookActions *actions() const { return m_actions; }

    /// The contact types the page shows (settings::AddressBookContactType values) and the
    /// directory sources ("all" first stands for every source), as the profile keeps them.
    QList<int> shownContactTypes() const;
    QStringList shownSources() const;
    /// Writes and commits what the page shows; the list follows the settings by itself.
    Q_INVOKABLE void setShownContactTypes(const QList<int> &types);
    Q_INVOKABLE void setShownSources(const QStringList &sources);

signals:
    void shownContactTypesChanged();
    void shownSourcesChanged();

private:
    struct Link;
    AddressBookProxyModel(const std::shared_ptr<Link> &link, QObject *parent);
    void bindBooks(bool force);
    /// The rows' SMS and fax values follow the chat profile's feature.
    void followChatFeatures();
    void followCreatedConversation();
    /// The page loads until the chat service answered and the books are bound.
    void followBookAnswer();

    std::shared_ptr<Link> m_link;
    AddressBookActions *m_actions;
    QPointer<ks::addressbook::AddressBookManager> m_boundManager;
};

} // namespace Models
