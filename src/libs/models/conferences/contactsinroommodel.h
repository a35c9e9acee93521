#pragma once

#include <QtCore/QHash>
#include <QtCore/QVariant>

#include <functional>

#include "libks/addressbook/icontact.h"
#include "models/base/abstractdatamodel.h"
#include "models/base/modelcontext.h"

namespace Models {

/// The address-book contacts now in one conference room, by title.
class ContactsInRoomModel : public Models::AbstractDataModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QVariant contacts READ contacts WRITE setContacts NOTIFY contactsChanged)

public:
    enum Role {
        NameRole = Qt::DisplayRole,
        ContactIdRole = Qt::UserRole,
        AvatarIdRole,
        InitialsRole
    };

    /// The contact of an id, or null when the address book has none.
    using Resolver = std::function<ks::addressbook::IContactPtr(const QString &id)>;

    explicit ContactsInRoomModel(QObject *parent = nullptr);

    void setResolver(Resolver resolver) { m_resolve = std::move(resolver); }

    QVariant contacts() const { return m_ids; }

    int rowCount(const QModelIndex &parent = {}) const override;
    using AbstractDataModel::data;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool canFetchMore(const QModelIndex &) const override { return false; }
    void fetchMore(const QModelIndex &) override { }

public slots:
    void setContacts(const QVariant &contacts);

signals:
    void contactsChanged(const QVariant &contacts);

protected:
    void clear() override;

protected:
    /// Takes its sources from the client context of the page that made it.
    void attachContext(ModelContext *context) override;

private:
    ks::addressbook::IContactPtr resolve(const QString &id) const;
    int rowOf(const QString &id) const;

    Resolver m_resolve;
    QStringList m_ids;
    QList<ks::addressbook::IContactPtr> m_rows;
    /// Renewed when a contact's avatar changes, so the picture loads anew then and only then.
    QHash<QString, QString> m_avatarVersions;
};

} // namespace Models
