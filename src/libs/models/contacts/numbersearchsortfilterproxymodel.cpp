/*
 * Shows those rows of its own NumberSearchModel that have a number matching the typed text,
 * ordered by rank and then by name, and no rows while the text is empty. setFilter stores the
 * normalised text and its word forms at once; a timer then runs applyFilter, which hands the text
 * to the model, filters and sorts again and announces the new matches. A proxy made by a page gets
 * its address books through attachContext and bindBooks. Facade signals and a profile subscription
 * report changes of the fax availability.
 */
#include "models/contacts/numbersearchsortfilterproxymodel.h"

#include "common/contact/nameorder.h"
#include "kschat/iprofile.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/addressbook/iexternaladdressbook.h"
#include "libks/gui/history/utils/searchmatching.h"
#include "models/contacts/addressbooksortfilterproxymodel.h"
#include "models/glue/facade.h"

namespace Models {

using ks::addressbook::IContactPtr;

namespace {

constexpr int kNumberSearchFaxRight = 7;
constexpr int kNumberSearchDirectoryRight = 8;

} // namespace

namespace {

NumberSearchSortFilterProxyModel::Sources NumberSearchContextSources(
    const std::shared_ptr<ContextBooks> &link)
{
    NumberSearchSortFilterProxyModel::Sources sources;
    // The functions hold a bare pointer, so the link has to outlive them; the constructor that
    // uses them keeps it in m_books.
    const ContextBooks *held = link.get();
    sources.hasAccessRight = [held](int right) { return held->hasRight(right); };
    sources.profile = [held] { return held->profile(); };
    return sources;
}

} // namespace

NumberSearchSortFilterProxyModel::NumberSearchSortFilterProxyModel(QObject *parent)
    : NumberSearchSortFilterProxyModel(std::make_shared<ContextBooks>(), parent)
{
}

NumberSearchSortFilterProxyModel::NumberSearchSortFilterProxyModel(
    const std::shared_ptr<ContextBooks> &link, QObject *parent)
    : NumberSearchSortFilterProxyModel(NumberSearchContextSources(link), parent)
{
    m_books = link;
    // Done just for a proxy over a client context; one built from Sources follows the facade only
    // after a connectFacade call of its own.
    connectFacade(Glue::Facade::instance());
}

void NumberSearchSortFilterProxyModel::attachContext(ModelContext *context)
{
    if (!m_books)
        return;
    m_books->context = context;
    bindBooks();
    // The rights and the profile are read through the link, so a new context can change the
    // answer.
    emit isFaxAvailableChanged();
}

// Runs when the context is attached and again whenever the manager reports that it is initialized,
// so it must stand being repeated.
void NumberSearchSortFilterProxyModel::bindBooks()
{
    ks::addressbook::AddressBookManager *books = m_books->books();
    // Remembering the manager prevents a second set of connections to it, which would run the
    // handlers twice for each signal.
    if (books && books != m_boundManager) {
        m_boundManager = books;
        connect(books, &ks::addressbook::AddressBookManager::initialized, this,
            &NumberSearchSortFilterProxyModel::bindBooks);
        connect(books, &ks::addressbook::AddressBookManager::cleared, m_model,
            &NumberSearchModel::clearBooks);
    }
    if (!books)
        return;
    const auto book = books->GetPersonalAndEmployeesAddressBook();
    const auto external = books->GetExternalAddressBook();
    // Both books are set together or not at all; if one is absent, the next initialized signal
    // tries again.
    if (book && external)
        m_model->setAddressBooks(book, external, false);
}

NumberSearchSortFilterProxyModel::NumberSearchSortFilterProxyModel(Sources sources, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_sources(std::move(sources))
{
    NumberSearchModel::Sources modelSources;
    // Copied, so the model's check does not reach back into this proxy's m_sources. An empty
    // function denies the directory.
    const auto hasRight = m_sources.hasAccessRight;
    modelSources.directoryAllowed = [hasRight] {
        return hasRight && hasRight(kNumberSearchDirectoryRight);
    };
    m_model = new NumberSearchModel(std::move(modelSources), this);
    setSourceModel(m_model);
    m_filterTimer.setSingleShot(true);
    m_filterTimer.setInterval(kFilterDelayMs);
    connect(&m_filterTimer, &QTimer::timeout, this, &NumberSearchSortFilterProxyModel::applyFilter);
    sort(0, Qt::AscendingOrder);
    // These are the proxy's own signals, so countChanged follows the shown rows rather than the
    // model's.
    for (const auto signal :
        { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved })
        connect(this, signal, this, &NumberSearchSortFilterProxyModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this,
        &NumberSearchSortFilterProxyModel::countChanged);
    // An applied text sorts and filters anew, which the proxy reports as a new layout.
    connect(this, &QAbstractItemModel::layoutChanged, this,
        &NumberSearchSortFilterProxyModel::countChanged);
}

// Needs the fax right, a profile and its SMS-and-fax feature; a source that is empty or returns no
// profile gives false.
bool NumberSearchSortFilterProxyModel::isFaxAvailable() const
{
    if (!m_sources.hasAccessRight || !m_sources.hasAccessRight(kNumberSearchFaxRight))
        return false;
    const ks::chat::IProfilePtr profile = m_sources.profile ? m_sources.profile() : nullptr;
    return profile && profile->HasFeature(ks::chat::IProfile::SmsAndFax);
}

void NumberSearchSortFilterProxyModel::connectFacade(Glue::Facade *facade)
{
    if (!facade)
        return;
    connect(
        facade, &Glue::Facade::loginReady, this, &NumberSearchSortFilterProxyModel::onLoginReady);
    connect(facade, &Glue::Facade::chatRegistered, this,
        &NumberSearchSortFilterProxyModel::isFaxAvailableChanged);
}

void NumberSearchSortFilterProxyModel::onLoginReady()
{
    // Emitted before the profile is looked at, so that the availability is read again even when
    // there is none.
    emit isFaxAvailableChanged();
    const ks::chat::IProfilePtr profile = m_sources.profile ? m_sources.profile() : nullptr;
    if (!profile)
        return;
    profile->SubscribeFeatures(this, { ks::chat::IProfile::SmsAndFax },
        [this](const ks::chat::IProfile::FeatureMap &) { emit isFaxAvailableChanged(); });
}

void NumberSearchSortFilterProxyModel::setFilter(const QString &filter)
{
    const QString normalized = AddressBookSortFilterProxyModel::normalizeSearchText(filter);
    // Compares normalised texts: input that differs only in what normalising removes does not
    // restart the delay.
    if (normalized == m_filter)
        return;
    m_filter = normalized;
    // Rebuilt together with m_filter and not on the timer, so rows that arrive during the delay
    // are already tested against the new text. The model keeps the old text until applyFilter.
    rebuildWordForms();
    m_filterTimer.start();
}

void NumberSearchSortFilterProxyModel::rebuildWordForms()
{
    m_wordForms = ks::gui::history::SearchWords(m_filter);
}

void NumberSearchSortFilterProxyModel::applyFilter()
{
    // The model goes first, because its match roles are worked out from its own filter. The
    // announcement goes last, because it spans the rows left after filtering.
    m_model->setFilter(m_filter, false);
    invalidate();
    announceMatches();
}

// Takes effect without the delay. A timer still running then applies the empty text once more.
void NumberSearchSortFilterProxyModel::clearFilter()
{
    m_filter.clear();
    m_wordForms = {};
    m_model->setFilter(m_filter, false);
    invalidate();
    announceMatches();
}

void NumberSearchSortFilterProxyModel::announceMatches()
{
    // Rows that stay visible under a new text get no change signal from filtering, so views would
    // keep showing their old match. With no rows the last index would be row -1, hence the test.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0),
            { NumberSearchModel::StatusDescriptionRole, NumberSearchModel::DescriptionFilterRole });
}

// Repeats the directory search when the external book was last searched for another text than the
// model's. The model already holds the text passed here, which is why it is forced.
void NumberSearchSortFilterProxyModel::updateExternalContactFilter()
{
    const auto external = m_model->externalAddressBook();
    if (external && external->GetSearchText() != m_model->filter())
        m_model->setFilter(m_model->filter(), true);
}

bool NumberSearchSortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (m_filter.isEmpty() || sourceRow < 0 || sourceRow >= m_model->rowCount())
        return false;
    // Only the numbers are searched.
    const NumberSearchModel::RowKey &key = m_model->rowKey(sourceRow);
    // One matching number is enough, but it has to hold all the words itself. A contact without
    // numbers is never shown.
    for (const QString &number : key.numbers) {
        if (m_wordForms.containedIn(number))
            return true;
    }
    return false;
}

bool NumberSearchSortFilterProxyModel::lessThan(
    const QModelIndex &left, const QModelIndex &right) const
{
    if (left.row() == right.row())
        return false;
    const NumberSearchModel::RowKey &a = m_model->rowKey(left.row());
    const NumberSearchModel::RowKey &b = m_model->rowKey(right.row());
    // Such a key has no title to dereference below. It also has no numbers, so filterAcceptsRow
    // keeps its row out of the list.
    if (!a.hasContact || !b.hasContact)
        return false;
    if (a.rank != b.rank)
        return a.rank < b.rank;
    if (a.external)
        return common::contact::DirectoryNameLessThan(a.name, b.name);
    // Both titles are present here: the ranks are equal, and only external contacts go without
    // one.
    return a.title->compare(*b.title) < 0;
}

} // namespace Models
