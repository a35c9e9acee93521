#pragma once

#include <functional>

#include "models/base/directorycontactsmodel.h"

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
    /// Applies a lower-cased, normalised filter and searches the directory for it.
    void setFilter(const QString &text, bool force);

    ks::addressbook::IContactPtr contactAt(int row) const;
    int rowOfContact(const ks::addressbook::IContactPtr &contact) const;

protected:
    bool directorySearchable() const override;
    void bookContactUpdated(int row) override;

private:
    /// The matching number's form and its text, worked out once per row and filter: a row
    /// shows both.
    QPair<QString, QString> matchOf(const ks::addressbook::IContactPtr &contact) const;

    Sources m_sources;
    mutable ks::addressbook::IContactPtr m_matchContact;
    mutable QString m_matchFilter;
    mutable QPair<QString, QString> m_match;
};

} // namespace Models
