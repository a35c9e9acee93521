#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "models/base/directorycontactsmodel.h"
#include "models/contacts/contacttitlekey.h"

namespace Models {

/// The contacts offered under the dialer's number field: the employees and personal
/// contacts, then the directory's contacts found for the typed text, each with its number
/// that matches the text. The directory is asked one request at a time.
class NumberSearchModel : public DirectoryContactsModel
{
    Q_OBJECT

public:
    enum Role {
        IdentifierRole = Qt::UserRole,
        NameRole,
        StatusRole,
        StatusDescriptionRole,
        AvatarIdRole,
        InitialsRole,
        DescriptionFilterRole,
        ContactRole,
        TypeRole,
    };

    struct Sources
    {
        /// The user may view the directory (access right 8).
        std::function<bool()> directoryAllowed;
    };

    explicit NumberSearchModel(Sources sources, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    /// Drops both books, as at sign-out.
    void clearBooks() { setAddressBooks({}, {}, false); }
    /// Applies a lower-cased, normalised filter and searches the directory for it. The
    /// proxy announces the changed matches on its shown rows: a change of every row here
    /// would make it filter and sort them all once more.
    void setFilter(const QString &text, bool force);

    ks::addressbook::IContactPtr contactAt(int row) const;
    int rowOfContact(const ks::addressbook::IContactPtr &contact) const;

    /// What the proxy filters and sorts a row by, read from its contact once per row
    /// version: a pass over every row then reads no contact object.
    struct RowKey
    {
        bool hasContact = false;
        /// Favourites, employees, personal contacts, the directory, then other kinds.
        int rank = 0;
        bool external = false;
        /// A directory contact's name; the others sort by `title`.
        QString name;
        std::optional<ContactTitleKey> title;
        /// The searched numbers, lower-cased: a chat-made contact's number stands for all.
        QStringList numbers;
        bool made = false;
    };
    /// The key of a row in range, made on first use; a missing key makes all keys at once.
    const RowKey &rowKey(int row) const;

protected:
    bool directorySearchable() const override;
    bool directoryAllowed() const override;
    void bookContactUpdated(int row) override;

private:
    /// The matching number's form and its text, worked out once per row and filter: a row
    /// shows both.
    QPair<QString, QString> matchOf(const ks::addressbook::IContactPtr &contact) const;
    void makeRowKey(RowKey &key, int row, const QSet<QChar> &alphabet) const;
    /// Moves the keys along with rows about to be inserted (unmade keys) or removed.
    void spliceRowKeys(int first, int last, bool insert);

    Sources m_sources;
    mutable ks::addressbook::IContactPtr m_matchContact;
    mutable QString m_matchFilter;
    mutable QPair<QString, QString> m_match;
    // A key is made for a row when a sort or search first asks: until somebody types in the
    // dialer, ten thousand rows hold a null pointer each, not an unmade key.
    mutable std::vector<std::unique_ptr<RowKey>> m_rowKeys;
};

} // namespace Models
