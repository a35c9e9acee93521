/*
 * Filters and orders the contacts of an EmployeeListModel that the proxy owns. Calls that carry a
 * proxy row are mapped to the source row, calls that carry an id look it up in the model, and the
 * marks live in the model, so filtering does not lose them. Typed text is stored at once but takes
 * effect when a single-shot timer runs out, while an id list takes effect immediately. Both other
 * constructors end in the one taking Sources, which builds the model and its connections.
 */
#include "models/contacts/employeesortfilterproxymodel.h"

#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/gui/history/utils/searchmatching.h"

namespace Models {

using ks::addressbook::IContactPtr;

EmployeeSortFilterProxyModel::EmployeeSortFilterProxyModel(QObject *parent)
    : EmployeeSortFilterProxyModel(std::make_shared<ContextBooks>(), parent)
{
}

EmployeeSortFilterProxyModel::EmployeeSortFilterProxyModel(
    const std::shared_ptr<ContextBooks> &link, QObject *parent)
    : EmployeeSortFilterProxyModel(
          ContextBooks::ownContactSources<EmployeeListModel::Sources>(link), parent)
{
    // A delegating constructor cannot initialise members as well, so the link is stored in the
    // body.
    m_books = link;
}

void EmployeeSortFilterProxyModel::attachContext(ModelContext *context)
{
    // Null when the proxy was built from explicit Sources; no book is bound from here then.
    if (m_books)
        m_books->attachModel(context, m_model, [](ks::addressbook::AddressBookManager *manager) {
            return manager->GetEmployeeAddressBook();
        });
}

EmployeeSortFilterProxyModel::EmployeeSortFilterProxyModel(
    EmployeeListModel::Sources sources, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_model(new EmployeeListModel(std::move(sources), this))
{
    setSourceModel(m_model);
    // The count is that of the model's rows, so it follows the model's signals. A new filter
    // changes the shown rows without a countChanged.
    for (const auto signal :
        { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved })
        connect(m_model, signal, this, &EmployeeSortFilterProxyModel::countChanged);
    connect(m_model, &QAbstractItemModel::modelReset, this,
        &EmployeeSortFilterProxyModel::countChanged);
    connect(m_model, &QAbstractItemModel::layoutChanged, this,
        &EmployeeSortFilterProxyModel::countChanged);
    connect(m_model, &EmployeeListModel::currentItemIdChanged, this,
        &EmployeeSortFilterProxyModel::currentItemIdChanged);
    connect(m_model, &EmployeeListModel::currentItemTextChanged, this,
        &EmployeeSortFilterProxyModel::currentItemTextChanged);
    connect(m_model, &EmployeeListModel::contactChatUnavailable, this,
        &EmployeeSortFilterProxyModel::contactChatUnavailable);
    m_filterTimer.setSingleShot(true);
    m_filterTimer.setInterval(kFilterDelayMs);
    connect(&m_filterTimer, &QTimer::timeout, this, &EmployeeSortFilterProxyModel::ApplyFilter);
    // One call is enough: the proxy's dynamic sorting, on by default, places later rows by
    // lessThan as well.
    sort(0, Qt::AscendingOrder);
}

bool EmployeeSortFilterProxyModel::contactHasWords(
    const IContactPtr &contact, const ks::gui::history::SearchWords &words)
{
    // No words match every contact, even one without any detail rows.
    if (words.isEmpty())
        return true;
    const int rows = ks::addressbook::GetContactDetailRowCount(contact);
    for (int row = 0; row < rows; ++row) {
        // The words must all be found in the same detail: with "ann" in one row and "sales" in
        // another, the text "ann sales" does not match.
        if (words.containedIn(ks::addressbook::GetContactDetailText(contact, row).toLower()))
            return true;
    }
    return false;
}

void EmployeeSortFilterProxyModel::select(int i, bool on)
{
    const QModelIndex source = mapToSource(index(i, 0));
    if (source.isValid())
        m_model->setSelected(m_model->contactAt(source.row()), on);
}

// Looks the id up in the model, so a contact hidden by the filter can be marked too; an unknown id
// is ignored.
void EmployeeSortFilterProxyModel::selectId(const QString &id, bool on)
{
    const int row = m_model->rowOfId(id);
    if (row >= 0)
        m_model->setSelected(m_model->contactAt(row), on);
}

bool EmployeeSortFilterProxyModel::isSelected(int i) const
{
    const QModelIndex source = mapToSource(index(i, 0));
    return source.isValid() && m_model->isSelected(m_model->contactAt(source.row()));
}

void EmployeeSortFilterProxyModel::setFilter(const QString &filter)
{
    const QString lowered = filter.toLower();
    // Compared after lower-casing: "Ivan" followed by "ivan" does not restart the delay.
    if (lowered == m_filter)
        return;
    m_filter = lowered;
    m_filterTimer.start();
}

void EmployeeSortFilterProxyModel::ApplyFilter()
{
    // The words come first, because invalidateFilter makes filterAcceptsRow read them for the
    // rows.
    m_filterWords = ks::gui::history::SearchWords(m_filter);
    m_model->setFilter(m_filter);
    invalidateFilter();
}

// Replaces the previous list and mode. An empty list with exclude off lifts the restriction; an
// empty list with exclude on hides just the user's own row.
void EmployeeSortFilterProxyModel::setFilterContactIds(const QStringList &ids, bool exclude)
{
    m_filterContactIds = ids;
    m_excludeContactIds = exclude;
    invalidateFilter();
}

int EmployeeSortFilterProxyModel::getRow(const QString &id) const
{
    const int row = m_model->rowOfId(id);
    // A contact that is in the model but filtered out maps to an invalid index, whose row is -1
    // too, so callers cannot tell hidden from unknown.
    return row < 0 ? -1 : mapFromSource(m_model->index(row, 0)).row();
}

QString EmployeeSortFilterProxyModel::getIdByIndex(int index) const
{
    const QModelIndex source = mapToSource(this->index(index, 0));
    const IContactPtr contact = source.isValid() ? m_model->contactAt(source.row()) : nullptr;
    return contact ? contact->GetId() : QString();
}

bool EmployeeSortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const IContactPtr contact = m_model->contactAt(sourceRow);
    if (!contact || !contact->IsChatAvailable())
        return false;
    if (m_filter.isEmpty() && m_filterContactIds.isEmpty() && !m_excludeContactIds)
        return true;
    // The own row is decided in this block, before the words are looked at, so typed text does not
    // affect it while a list or the exclude mode is set.
    if (!m_filterContactIds.isEmpty() || m_excludeContactIds) {
        // An include list always shows the user's own row, an exclude list (even an empty
        // one: a chat being made has no members yet) always hides it.
        if (m_model->isOwn(contact))
            return !m_excludeContactIds;
        // One comparison serves both modes. With the list {a}, include mode drops b (false ==
        // false) and exclude mode drops a (true == true).
        if (m_filterContactIds.contains(contact->GetId()) == m_excludeContactIds)
            return false;
    }
    return contactHasWords(contact, m_filterWords);
}

bool EmployeeSortFilterProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const IContactPtr a = m_model->contactAt(left.row());
    const IContactPtr b = m_model->contactAt(right.row());
    // Two own rows compare as equal, since neither may be less than the other in a valid sort
    // order.
    if (m_model->isOwn(a))
        return !m_model->isOwn(b);
    if (m_model->isOwn(b))
        return false;
    return ks::addressbook::ContactNameLessThan(a, b);
}

} // namespace Models
