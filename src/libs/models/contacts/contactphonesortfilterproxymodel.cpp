/*
 * Narrows and orders the phone rows of an inner ContactPhoneListModel. A row must pass the tab's
 * contact kind, the excluded contact id and then the typed words. Typed text takes effect in two
 * steps: setFilter() stores the words and starts a timer, and applyFilter() filters again when it
 * fires. The verdict on a contact's texts is kept for its next row, so a change of the texts or
 * the words must drop it first. Marks live in the inner model, numbers typed by hand here.
 */
#include "models/contacts/contactphonesortfilterproxymodel.h"

#include "libks/addressbook/addressbookmanager.h"
#include "libks/gui/history/utils/searchmatching.h"

namespace Models {

ContactPhoneSortFilterProxyModel::ContactPhoneSortFilterProxyModel(QObject *parent)
    : ContactPhoneSortFilterProxyModel(std::make_shared<ContextBooks>(), parent)
{
}

ContactPhoneSortFilterProxyModel::ContactPhoneSortFilterProxyModel(
    const std::shared_ptr<ContextBooks> &link, QObject *parent)
    : ContactPhoneSortFilterProxyModel(
          ContextBooks::ownContactSources<ContactPhoneListModel::Sources>(link), parent)
{
    // The ownContact source captured a bare pointer to the link; this member keeps the link alive
    // after the constructor's argument is gone.
    m_books = link;
}

void ContactPhoneSortFilterProxyModel::attachContext(ModelContext *context)
{
    if (m_books)
        m_books->attachModel(context, m_model, [](ks::addressbook::AddressBookManager *manager) {
            return manager->GetPersonalAndEmployeesAddressBook();
        });
}

ContactPhoneSortFilterProxyModel::ContactPhoneSortFilterProxyModel(
    ContactPhoneListModel::Sources sources, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_model(new ContactPhoneListModel(std::move(sources), this))
{
    connect(m_model, &ContactPhoneListModel::selectedNumbersChanged, this,
        &ContactPhoneSortFilterProxyModel::selectedNumbersChanged);
    // Cached answers name texts the model may free on any change.
    const auto forget = [this] { m_lastTexts = nullptr; };
    // Connected before setSourceModel() so that these run ahead of the base class's own handlers,
    // direct connections firing in the order made. On dataChanged the proxy filters the changed
    // rows again and must not meet the old verdict.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, forget);
    connect(m_model, &QAbstractItemModel::layoutAboutToBeChanged, this, forget);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, forget);
    connect(m_model, &QAbstractItemModel::dataChanged, this, forget);
    setSourceModel(m_model);
    // start() restarts a running timer, so keys at 0, 200 and 400 ms give one applyFilter(), at
    // about 900 ms.
    m_filterTimer.setSingleShot(true);
    m_filterTimer.setInterval(kFilterDelayMs);
    connect(&m_filterTimer, &QTimer::timeout, this, &ContactPhoneSortFilterProxyModel::applyFilter);
    sort(0, Qt::AscendingOrder);
}

void ContactPhoneSortFilterProxyModel::setSelectedNumbersByHand(const QStringList &numbers)
{
    if (numbers == m_numbersByHand)
        return;
    m_numbersByHand = numbers;
    emit selectedNumbersByHandChanged();
}

void ContactPhoneSortFilterProxyModel::setSingleSelection(bool single)
{
    if (single == m_singleSelection)
        return;
    m_singleSelection = single;
    emit singleSelectionChanged();
}

void ContactPhoneSortFilterProxyModel::clearSelection()
{
    m_model->clearSelection();
}

QString ContactPhoneSortFilterProxyModel::makeId(
    const QString &contactId, const QString &number) const
{
    // The three texts go in by one arg() call, so a "%1" inside an id is not taken for a
    // placeholder. "42" and "100" give "42|100".
    return QStringLiteral("%1%2%3").arg(contactId, QStringLiteral("|"), number);
}

void ContactPhoneSortFilterProxyModel::selectId(const QString &id, bool on)
{
    // An id or a number may hold the separator itself: the split that names a listed
    // contact wins, the first one that names a listed (contact, number) pair before it.
    QString contactId;
    QString number;
    int fallback = -1;
    bool wellFormed = false;
    for (int at = id.indexOf(QLatin1Char('|')); at >= 0;
         at = id.indexOf(QLatin1Char('|'), at + 1)) {
        const QString left = id.left(at);
        const QString right = id.mid(at + 1);
        // An empty side, as in "|100" or "42|", is no id; if no split has both sides, the call
        // leaves even the mark of single selection as it was.
        if (left.isEmpty() || right.isEmpty())
            continue;
        wellFormed = true;
        const int row = m_model->firstRowOf(left);
        if (row < 0)
            continue;
        if (m_model->indexOfRow(m_model->contactAt(row), right) >= 0) {
            fallback = -1;
            contactId = left;
            number = right;
            break;
        }
        // Only the first listed contact is remembered, and the search goes on: for "a|b|100" with
        // "a" listed but without a number "b|100", the pair "a|b" and "100" still replaces it if
        // listed.
        if (fallback < 0) {
            fallback = at;
            contactId = left;
            number = right;
        }
    }
    if (!wellFormed)
        return;
    // The old mark goes even when the new id names no listed contact, since this comes before the
    // contactId check.
    if (on && m_singleSelection)
        m_model->clearSelection();
    if (contactId.isEmpty())
        return;
    m_model->setSelected(m_model->contactAt(m_model->firstRowOf(contactId)), number, on);
}

void ContactPhoneSortFilterProxyModel::setFilter(const QString &filter)
{
    const QString lowered = filter.toLower();
    if (lowered == m_filter)
        return;
    m_filter = lowered;
    // Rows wait for the timer, but the words change at once, so a tab switch in between already
    // filters by them. The kept verdict was made for the old words.
    m_wordForms = ks::gui::history::SearchWords(m_filter);
    m_lastTexts = nullptr;
    m_filterTimer.start();
}

void ContactPhoneSortFilterProxyModel::applyFilter()
{
    m_model->setFilter(m_filter);
    m_lastTexts = nullptr;
    invalidateFilter();
    // The highlights follow the text; announced here, on the shown rows only, since a change
    // of the model's rows would sort them all again.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0),
            { ContactPhoneListModel::NameRole, ContactPhoneListModel::NameFilterRole,
                ContactPhoneListModel::StatusDescriptionRole,
                ContactPhoneListModel::DescriptionFilterRole });
}

void ContactPhoneSortFilterProxyModel::setFilterExcludeId(const QString &contactId)
{
    if (contactId == m_excludeContactId)
        return;
    // An empty id turns the exclusion off.
    m_excludeContactId = contactId;
    invalidateFilter();
}

void ContactPhoneSortFilterProxyModel::showPersonal()
{
    showTab(false);
}

void ContactPhoneSortFilterProxyModel::showEmployees()
{
    showTab(true);
}

void ContactPhoneSortFilterProxyModel::showTab(bool employees)
{
    // The tab starts on employees, so showEmployees() on a new model does nothing. The kept
    // verdict stays valid, as it does not depend on the tab.
    if (employees == m_employeeTab)
        return;
    m_employeeTab = employees;
    invalidateFilter();
}

void ContactPhoneSortFilterProxyModel::removeSelectedNumberByHand(const QString &number)
{
    m_numbersByHand.removeAll(number);
    emit selectedNumbersByHandChanged();
}

void ContactPhoneSortFilterProxyModel::addSelectedNumberByHand(const QString &number)
{
    // Repeats are kept: adding "100" twice lists it twice, and one removeSelectedNumberByHand()
    // takes both.
    m_numbersByHand.append(number);
    emit selectedNumbersByHandChanged();
}

bool ContactPhoneSortFilterProxyModel::containsAllWords(const QString &text) const
{
    return m_wordForms.containedIn(text);
}

ContactPhoneSortFilterProxyModel::ContactVerdict ContactPhoneSortFilterProxyModel::contactVerdict(
    const ContactPhoneListModel::ContactTexts &texts) const
{
    if (&texts == m_lastTexts)
        return m_lastVerdict;
    ContactVerdict verdict;
    // A word missing from all texts and numbers together is missing from each.
    if (m_wordForms.containedIn(texts.joined)) {
        const QStringView joined(texts.joined);
        verdict.details = m_wordForms.containedIn(joined.left(texts.numbersAt));
        // Several words must meet in one detail: with "anna" only in one text and "sales" only in
        // another, the joined part holds both, yet no single text does, and details becomes false.
        if (verdict.details && m_wordForms.size() > 1) {
            verdict.details = false;
            for (const QString &text : texts.details) {
                if (containsAllWords(text)) {
                    verdict.details = true;
                    break;
                }
            }
        }
        verdict.numbers = !verdict.details && m_wordForms.containedIn(joined.mid(texts.numbersAt));
    }
    m_lastTexts = &texts;
    m_lastVerdict = verdict;
    return verdict;
}

bool ContactPhoneSortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    // Rows hold no null contact; kind and id were read when the row was made.
    const int wanted = m_employeeTab ? ks::addressbook::EmployeeContact : ks::addressbook::Personal;
    if (m_model->kindAt(sourceRow) != wanted)
        return false;
    if (!m_excludeContactId.isEmpty() && m_model->idAt(sourceRow) == m_excludeContactId)
        return false;
    if (m_wordForms.isEmpty())
        return true;
    const ContactPhoneListModel::ContactTexts *texts = m_model->textsAt(sourceRow);
    if (!texts)
        return false;
    const ContactVerdict verdict = contactVerdict(*texts);
    if (verdict.details)
        return true;
    if (!verdict.numbers)
        return false;
    // The row's own number, never the contact's other numbers.
    const QString &number = m_model->searchableNumberAt(sourceRow);
    // A match in the details lets through all the contact's rows, a number match only its own:
    // with 100 and 205, the filter "205" keeps one row. The joined numbers may hold the words
    // spread over several numbers, hence this second test.
    return !number.isEmpty() && containsAllWords(number);
}

bool ContactPhoneSortFilterProxyModel::lessThan(
    const QModelIndex &left, const QModelIndex &right) const
{
    // The rows of one contact share its texts.
    const ContactPhoneListModel::ContactTexts *ta = m_model->textsAt(left.row());
    const ContactPhoneListModel::ContactTexts *tb = m_model->textsAt(right.row());
    if (!ta || !tb)
        return false;
    if (ta == tb)
        return m_model->numberAt(left.row()) < m_model->numberAt(right.row());
    // The address book's name order over keys made once per contact.
    return ta->order->compare(*tb->order) < 0;
}

} // namespace Models
