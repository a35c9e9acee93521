#pragma once

#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QTimer>

#include "libks/gui/history/utils/searchmatching.h"
#include "models/contacts/employeelistmodel.h"

namespace Models {

/// The personal contacts by name, narrowed by the typed text 500 ms after the last key: the
/// call panel's choice of the contact that receives a number.
class PersonalContactListSortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    static constexpr int kFilterDelayMs = 500;

    explicit PersonalContactListSortFilterProxyModel(
        EmployeeListModel::Sources sources, QObject *parent = nullptr);

    PersonalContactListModel *personalModel() const { return m_model; }

    Q_INVOKABLE void setFilter(const QString &filter);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private slots:
    void applyFilter();

private:
    PersonalContactListModel *m_model;
    QTimer m_filterTimer;
    QString m_filter;
    ks::gui::history::SearchWords m_filterWords;
};

} // namespace Models
