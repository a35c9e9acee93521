/*
 * Declares the chooser's view of the groups as a thin layer over one group list model. Loading and
 * choosing the current group are forwarded to that model, and its current id and text are read
 * back through it, so the proxy stores no selection. Its own state is the filter text.
 */
#pragma once

#include "models/autoattendant/resendgrouplistmodel.h"
#include "models/base/abstractsortproxymodel.h"

namespace Models {

/// The groups the card's chooser shows, by name and filtered by the typed text.
class ResendGroupSortProxyModel : public Models::AbstractSortProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int currentItemId READ currentItemId NOTIFY currentItemIdChanged)
    Q_PROPERTY(QString currentItemText READ currentItemText NOTIFY currentItemTextChanged)

public:
    explicit ResendGroupSortProxyModel(QObject *parent = nullptr);

    ResendGroupListModel *groups() const { return m_groups; }
    int currentItemId() const { return m_groups->currentItemId(); }
    QString currentItemText() const { return m_groups->currentItemText(); }

    int getRow(int id) const override;
    int getIdByIndex(int index) const override;
    Q_INVOKABLE void initialize() { m_groups->Initialize(); }
    Q_INVOKABLE void setFilter(const QString &filter);
    Q_INVOKABLE void setCurrentItem(int groupId) { m_groups->setCurrentItem(groupId); }

signals:
    void currentItemIdChanged();
    void currentItemTextChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    // The object the constructor hands to the base as source model and child, kept with its
    // concrete type to spare casts; the base's parenting deletes it.
    ResendGroupListModel *m_groups;
    QString m_filter;
};

} // namespace Models
