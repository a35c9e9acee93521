#pragma once

#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QStringList>
#include <QtCore/QTimer>

#include <memory>

#include "libks/gui/history/utils/searchmatching.h"
#include "models/base/modelcontext.h"
#include "models/contacts/contactphonelistmodel.h"
#include "models/contacts/contextbooks.h"

namespace Models {

/// The call panel's transfer and add-member picker: the numbers of the employee tab or the
/// personal-contact tab, without the contact of the call at hand, filtered by the typed
/// text 500 ms after the last key, sorted by name and number. Marks rows by their id
/// (contact id, "|" and number), one at a time in single selection, and keeps the numbers
/// typed in by hand.
class ContactPhoneSortFilterProxyModel : public QSortFilterProxyModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QStringList selectedNumbers READ selectedNumbers NOTIFY selectedNumbersChanged)
    Q_PROPERTY(QStringList selectedNumbersByHand READ selectedNumbersByHand WRITE
            setSelectedNumbersByHand NOTIFY selectedNumbersByHandChanged)
    Q_PROPERTY(bool singleSelection READ singleSelection WRITE setSingleSelection NOTIFY
            singleSelectionChanged)

public:
    static constexpr int kFilterDelayMs = 500;

    explicit ContactPhoneSortFilterProxyModel(
        ContactPhoneListModel::Sources sources, QObject *parent = nullptr);
    /// As a page makes it: over the client context it gets once complete.
    explicit ContactPhoneSortFilterProxyModel(QObject *parent = nullptr);

    ContactPhoneListModel *phoneModel() const { return m_model; }

    QStringList selectedNumbers() const { return m_model->selectedNumbers(); }
    QStringList selectedNumbersByHand() const { return m_numbersByHand; }
    void setSelectedNumbersByHand(const QStringList &numbers);
    bool singleSelection() const { return m_singleSelection; }
    void setSingleSelection(bool single);

    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE QString makeId(const QString &contactId, const QString &number) const;
    Q_INVOKABLE void selectId(const QString &id, bool on);
    Q_INVOKABLE QStringList getSelectedContactNumbers() const { return selectedNumbers(); }
    Q_INVOKABLE void setFilter(const QString &filter);
    Q_INVOKABLE void setFilterExcludeId(const QString &contactId);
    Q_INVOKABLE void showPersonal();
    Q_INVOKABLE void showEmployees();
    Q_INVOKABLE void removeSelectedNumberByHand(const QString &number);
    Q_INVOKABLE void addSelectedNumberByHand(const QString &number);

signals:
    void selectedNumbersChanged();
    void selectedNumbersByHandChanged();
    void singleSelectionChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    /// Takes its sources from the client context of the page that made it.
    void attachContext(ModelContext *context) override;

private slots:
    void applyFilter();

private:
    ContactPhoneSortFilterProxyModel(const std::shared_ptr<ContextBooks> &link, QObject *parent);

    void showTab(bool employees);
    /// Whether the contact's details match, and whether any of its numbers may.
    struct ContactVerdict
    {
        bool details = false;
        bool numbers = false;
    };
    ContactVerdict contactVerdict(const ContactPhoneListModel::ContactTexts &texts) const;
    bool containsAllWords(const QString &text) const;

    ContactPhoneListModel *m_model;
    QTimer m_filterTimer;
    QString m_filter;
    // Each word of the filter as typed and in both keyboard layouts, made once per filter.
    ks::gui::history::SearchWords m_wordForms;
    QString m_excludeContactId;
    bool m_employeeTab = true;
    QStringList m_numbersByHand;
    bool m_singleSelection = false;
    // The details of one contact decide all its rows, which lie together: the last answer
    // is kept for the next row.
    mutable const ContactPhoneListModel::ContactTexts *m_lastTexts = nullptr;
    mutable ContactVerdict m_lastVerdict;
    std::shared_ptr<ContextBooks> m_books;
};

} // namespace Models
