#pragma once

#include <QtCore/QHash>
#include <QtCore/QVariant>

#include <functional>

#include <memory>

#include "libks/addressbook/iaddressbook.h"
#include "models/base/abstractdatamodel.h"
#include "models/base/directorycontactsmodel.h"
#include "models/base/indexedcontacts.h"
#include "models/base/modelcontext.h"
#include "models/contacts/contextbooks.h"

namespace Models {

/// The contacts of one address book for the pages that pick whole people: the colleagues of
/// a new or extended chat, a forwarding target, the personal contact that receives a number.
/// Keeps the marked contacts (by id, until the book is cleared or another is bound), a
/// current contact and, on request, a row for the user's own contact named "Вы".
class EmployeeListModel : public AbstractDataModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QVariant currentItemId READ currentItemId NOTIFY currentItemIdChanged)
    Q_PROPERTY(QString currentItemText READ currentItemText NOTIFY currentItemTextChanged)

public:
    enum Role {
        IdentifierRole = Qt::UserRole,
        NameRole,
        StatusRole,
        StatusDescriptionRole,
        AvatarIdRole,
        InitialsRole,
        NameFilterRole,
        DescriptionFilterRole,
        AccountRole,
        SelectedRole,
        /// The caption of the section a combined list shows these rows under.
        SectionRole,
    };

    struct Sources
    {
        /// The user's own contact; null when unknown.
        std::function<ks::addressbook::IContactPtr()> ownContact;
    };

    explicit EmployeeListModel(Sources sources = {}, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool canFetchMore(const QModelIndex &) const override { return false; }

    /// Binds a book (null unbinds); the marks are dropped, the current contact kept.
    void setAddressBook(const ks::addressbook::IAddressBookPtr &book);
    void clearBook() { setAddressBook({}); }

    ks::addressbook::IContactPtr contactAt(int row) const;
    /// The first row of a contact with the id, or -1.
    int rowOfId(const QString &id) const;
    bool isOwn(const ks::addressbook::IContactPtr &contact) const;

    /// Stores the applied (lower-cased) filter and refreshes the highlight roles.
    void setFilter(const QString &filter);
    void setSelected(const ks::addressbook::IContactPtr &contact, bool on);
    bool isSelected(const ks::addressbook::IContactPtr &contact) const;
    void clearSelection();
    QStringList selectedIds() const { return m_selection.keys(); }

    QVariant currentItemId() const;
    QString currentItemText() const;
    void setCurrentItem(const QVariant &contactId);
    void setShowProfileContact(bool show);

signals:
    void currentItemIdChanged();
    void currentItemTextChanged();
    void contactChatUnavailable(const QString &contactId);

protected:
    void clear() override;

public slots:
    // The book's signals, connected by connectContactBook.
    void onContactAdded(const ks::addressbook::IContactPtr &contact);
    void onContactRemoved(const ks::addressbook::IContactPtr &contact);
    void onContactUpdated(const ks::addressbook::IContactPtr &contact);
    void onContactsAdded(const ks::addressbook::IContactList &contacts);
    void onContactsRemoved(const ks::addressbook::IContactList &contacts);

protected:
    /// Takes its sources from the client context of the page that made it.
    void attachContext(ModelContext *context) override;

private:
    /// Set once a page made the list.
    std::shared_ptr<ContextBooks> m_books;
    void removeRowAt(int row);
    bool titleMatches(const ks::addressbook::IContactPtr &contact) const;

    Sources m_sources;
    ks::addressbook::IAddressBookPtr m_addressBook;
    IndexedContacts m_rows;
    QHash<QString, ks::addressbook::IContactPtr> m_selection;
    QString m_filter;
    ks::addressbook::IContactPtr m_currentItem;
};

/// The same list over the personal book: the contact that receives a number.
/// The personal and employee books together: the people of the chat search.
class ContactListModel : public EmployeeListModel
{
    Q_OBJECT

public:
    using EmployeeListModel::EmployeeListModel;
};

class PersonalContactListModel : public EmployeeListModel
{
    Q_OBJECT

public:
    using EmployeeListModel::EmployeeListModel;
};

} // namespace Models
