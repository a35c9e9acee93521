#pragma once

#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QTimer>

#include <memory>

#include "libks/gui/history/utils/searchmatching.h"
#include "models/base/modelcontext.h"
#include "models/contacts/contextbooks.h"
#include "models/contacts/employeelistmodel.h"

namespace Models {

/// The personal contacts by name, narrowed by the typed text 500 ms after the last key: the
/// call panel's choice of the contact that receives a number.
class PersonalContactListSortFilterProxyModel : public QSortFilterProxyModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    static constexpr int kFilterDelayMs = 500;

    explicit PersonalContactListSortFilterProxyModel(
        EmployeeListModel::Sources sources, QObject *parent = nullptr);
    /// As a page makes it: over the client context it gets once complete.
    explicit PersonalContactListSortFilterProxyModel(QObject *parent = nullptr);

    PersonalContactListModel *personalModel() const { return m_model; }

    Q_INVOKABLE void setFilter(const QString &filter);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    /// Takes its sources from the client context of the page that made it.
    void attachContext(ModelContext *context) override;

private slots:
    void applyFilter();

private:
    PersonalContactListSortFilterProxyModel(
        const std::shared_ptr<ContextBooks> &link, QObject *parent);

    PersonalContactListModel *m_model;
    QTimer m_filterTimer;
    QString m_filter;
    ks::gui::history::SearchWords m_filterWords;
    std::shared_ptr<ContextBooks> m_books;
};

} // namespace Models
