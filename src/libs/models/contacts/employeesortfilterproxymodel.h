#pragma once

#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QTimer>

#include <memory>

#include "libks/gui/history/utils/searchmatching.h"
#include "models/base/modelcontext.h"
#include "models/contacts/contextbooks.h"
#include "models/contacts/employeelistmodel.h"

namespace Models {

/// The colleagues a chat page picks from: only those who can be written to, the user's own
/// row first and the rest by name, narrowed by the typed text (500 ms after the last key)
/// and by a list of ids to show or to hide. `count` is the model's, not the shown rows.
class EmployeeSortFilterProxyModel : public QSortFilterProxyModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QVariant currentItemId READ currentItemId NOTIFY currentItemIdChanged)
    Q_PROPERTY(QString currentItemText READ currentItemText NOTIFY currentItemTextChanged)

public:
    static constexpr int kFilterDelayMs = 500;

    explicit EmployeeSortFilterProxyModel(
        EmployeeListModel::Sources sources, QObject *parent = nullptr);
    /// As a page makes it: over the client context it gets once complete.
    explicit EmployeeSortFilterProxyModel(QObject *parent = nullptr);

    EmployeeListModel *employeeModel() const { return m_model; }
    int count() const { return m_model->rowCount(); }
    QVariant currentItemId() const { return m_model->currentItemId(); }
    QString currentItemText() const { return m_model->currentItemText(); }

    Q_INVOKABLE void clearSelection() { m_model->clearSelection(); }
    Q_INVOKABLE void select(int i, bool on);
    Q_INVOKABLE void selectId(const QString &id, bool on);
    Q_INVOKABLE bool isSelected(int i) const;
    Q_INVOKABLE QStringList getSelectedContacts() const { return m_model->selectedIds(); }
    Q_INVOKABLE void setFilter(const QString &filter);
    Q_INVOKABLE void setFilterContactIds(const QStringList &ids, bool exclude = false);
    Q_INVOKABLE void setShowProfileContact(bool on) { m_model->setShowProfileContact(on); }
    Q_INVOKABLE int getRow(const QString &id) const;
    Q_INVOKABLE QString getIdByIndex(int index) const;
    Q_INVOKABLE void setCurrentItem(const QVariant &contactId)
    {
        m_model->setCurrentItem(contactId);
    }

    /// Whether one of the contact's details or numbers holds every word (as typed or in the
    /// other keyboard layout); the words are lower-cased.
    static bool contactHasWords(
        const ks::addressbook::IContactPtr &contact, const ks::gui::history::SearchWords &words);

signals:
    void countChanged();
    void currentItemIdChanged();
    void currentItemTextChanged();
    void contactChatUnavailable(const QString &contactId);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    /// Takes its sources from the client context of the page that made it.
    void attachContext(ModelContext *context) override;

private slots:
    void ApplyFilter();

private:
    EmployeeSortFilterProxyModel(const std::shared_ptr<ContextBooks> &link, QObject *parent);

    EmployeeListModel *m_model;
    QTimer m_filterTimer;
    QString m_filter;
    ks::gui::history::SearchWords m_filterWords;
    QStringList m_filterContactIds;
    bool m_excludeContactIds = false;
    std::shared_ptr<ContextBooks> m_books;
};

} // namespace Models
