#pragma once

#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QSortFilterProxyModel>

#include "models/base/abstractchatapimodel.h"

namespace Models {

/// A sorting and filtering proxy that owns its web-API list model and shows the source's
/// `client`, `busy` and `count` (the source's rows, not the filtered ones), with lookups by
/// identifier that pages use to keep a current item across reloads.
class AbstractSortProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(ChatApi::Client *client READ client WRITE setClient NOTIFY clientChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    /// Takes `source` (made without a parent) as its source model and child.
    AbstractSortProxyModel(AbstractChatApiModel *source, QObject *parent = nullptr);

    ChatApi::Client *client() const;
    bool busy() const;
    int count() const;

    void setSourceModel(QAbstractItemModel *source) override;

    /// The proxy row of the item with the identifier `id`; -1 when absent or filtered out.
    Q_INVOKABLE virtual int getRow(int id) const = 0;
    /// The identifier of the item at proxy row `index`; -1 for an invalid row.
    Q_INVOKABLE virtual int getIdByIndex(int index) const = 0;

public slots:
    void setClient(ChatApi::Client *client);

signals:
    void clientChanged(ChatApi::Client *client);
    void busyChanged(bool busy);
    void countChanged();

private:
    AbstractChatApiModel *chatApiSource() const;
    // The current source's row changes that report countChanged.
    QList<QMetaObject::Connection> m_countConnections;
};

} // namespace Models
