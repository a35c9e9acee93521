/*
 * Filters and sorts a contact model that it creates and owns. Typed text is stored at once, but
 * rows are tested against words rebuilt when a single-shot timer fires, so filtering lags behind
 * typing. Built without explicit sources, it shares one link object with those sources, and
 * attachContext later binds that link to the personal address book.
 */
#include "models/contacts/personalcontactlistsortfilterproxymodel.h"

#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/gui/history/utils/searchmatching.h"
#include "models/contacts/employeesortfilterproxymodel.h"

namespace Models {

PersonalContactListSortFilterProxyModel::PersonalContactListSortFilterProxyModel(QObject *parent)
    : PersonalContactListSortFilterProxyModel(std::make_shared<ContextBooks>(), parent)
{
}

PersonalContactListSortFilterProxyModel::PersonalContactListSortFilterProxyModel(
    const std::shared_ptr<ContextBooks> &link, QObject *parent)
    : PersonalContactListSortFilterProxyModel(
          ContextBooks::ownContactSources<EmployeeListModel::Sources>(link), parent)
{
    // Set only on this construction path; with sources passed in directly it stays null and
    // attachContext does nothing.
    m_books = link;
}

void PersonalContactListSortFilterProxyModel::attachContext(ModelContext *context)
{
    if (m_books)
        m_books->attachModel(context, m_model, [](ks::addressbook::AddressBookManager *manager) {
            return manager->GetPersonalAddressBook();
        });
}

PersonalContactListSortFilterProxyModel::PersonalContactListSortFilterProxyModel(
    EmployeeListModel::Sources sources, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_model(new PersonalContactListModel(std::move(sources), this))
{
    setSourceModel(m_model);
    m_filterTimer.setSingleShot(true);
    m_filterTimer.setInterval(kFilterDelayMs);
    connect(&m_filterTimer, &QTimer::timeout, this,
        &PersonalContactListSortFilterProxyModel::applyFilter);
    // Without this call the proxy keeps source order and lessThan is not used.
    sort(0, Qt::AscendingOrder);
}

void PersonalContactListSortFilterProxyModel::setFilter(const QString &filter)
{
    const QString lowered = filter.toLower();
    // Compares with the last typed text, applied or not: "Ann" after "ann" does not restart the
    // delay.
    if (lowered == m_filter)
        return;
    m_filter = lowered;
    m_filterTimer.start();
}

void PersonalContactListSortFilterProxyModel::applyFilter()
{
    // The words must be rebuilt before invalidateFilter, which makes filterAcceptsRow read them.
    m_filterWords = ks::gui::history::SearchWords(m_filter);
    m_model->setFilter(m_filter);
    invalidateFilter();
}

bool PersonalContactListSortFilterProxyModel::filterAcceptsRow(
    int sourceRow, const QModelIndex &) const
{
    const ks::addressbook::IContactPtr contact = m_model->contactAt(sourceRow);
    // A row without a contact is hidden, whatever the filter.
    return contact && EmployeeSortFilterProxyModel::contactHasWords(contact, m_filterWords);
}

bool PersonalContactListSortFilterProxyModel::lessThan(
    const QModelIndex &left, const QModelIndex &right) const
{
    return ks::addressbook::ContactNameLessThan(
        m_model->contactAt(left.row()), m_model->contactAt(right.row()));
}

} // namespace Models
