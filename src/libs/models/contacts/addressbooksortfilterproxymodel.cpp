/*
 * Decides which address-book rows are shown and in what order, over an AddressBookModel it creates
 * itself. Typed text is normalised, held back by a timer, then given to the model and matched
 * against each contact's texts, after the contact's type or source has passed the settings.
 * Sorting and matching use two caches with one entry per source row, which must stay aligned as
 * rows come, go or change. The model's last rows are special and recognised by position alone: an
 * optional new contact, the add-employee row and the invitation. Creating and saving contacts also
 * run through here and end by restoring or moving the selection.
 */
#include "models/contacts/addressbooksortfilterproxymodel.h"

#include <QtCore/QCollator>
#include <QtCore/QRegularExpression>

#include "common/contact/nameorder.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/addressbook/contactnameorder.h"
#include "libks/addressbook/externalcontact.h"
#include "libks/gui/history/utils/searchmatching.h"
#include "models/glue/facade.h"

namespace Models {

using ks::addressbook::IContactPtr;

namespace {

// settings::AddressBookContactType.
constexpr int kProxyTypeEmployee = 0;
constexpr int kProxyTypePersonal = 1;
constexpr int kProxyTypeFavorite = 3;
// The kind a favourite sorts as.
constexpr int kProxyFavoriteKind = 7;

// Translates a contact kind into the section number the settings use, for example ConferenceRoom
// into 2. Kinds without a section of their own share 5, so they are shown only when the settings
// list 5.
int kindSection(int kind)
{
    switch (kind) {
    case ks::addressbook::Personal:
        return kProxyTypePersonal;
    case ks::addressbook::EmployeeContact:
        return kProxyTypeEmployee;
    case ks::addressbook::ConferenceRoom:
        return 2;
    case kProxyFavoriteKind:
        return kProxyTypeFavorite;
    case ks::addressbook::External:
        return 4;
    default:
        return 5;
    }
}

// Moves a cache of one entry per row along with rows inserted (new, unmade entries) or
// removed at first..last; a cache that does not match the `rows` the model has is dropped.
template<typename Entry>
void addressBookProxySpliceRows(
    std::vector<Entry> &cache, int rows, int first, int last, bool insert)
{
    // Example: with 5 cached rows, removing rows 1 to 2 gives a count of 2 and leaves 3 entries.
    // An insertion may start at `rows` itself, which appends; a removal has to end before it.
    const int count = last - first + 1;
    const bool fits = cache.size() == size_t(rows) && first >= 0 && count > 0 &&
        (insert ? first <= rows : last < rows);
    // An empty cache is a valid state: its readers compare its size with the row count and build
    // it anew.
    if (!fits) {
        cache.clear();
        return;
    }
    if (insert)
        cache.insert(cache.begin() + first, size_t(count), Entry());
    else
        cache.erase(cache.begin() + first, cache.begin() + last + 1);
}

} // namespace

// m_sources copies the parameter and m_model's initialiser moves from it, so m_sources has to be
// declared before m_model in the class.
AddressBookSortFilterProxyModel::AddressBookSortFilterProxyModel(
    AddressBookModel::Sources sources, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_sources(sources)
    , m_model(new AddressBookModel(std::move(sources), this))
{
    // Each changed text restarts the single-shot timer, so a burst of typing ends in one
    // applyFilter() call.
    m_filterTimer.setSingleShot(true);
    m_filterTimer.setInterval(kFilterDelayMs);
    connect(&m_filterTimer, &QTimer::timeout, this, &AddressBookSortFilterProxyModel::applyFilter);
    connect(m_model, &AddressBookModel::loadingChanged, this,
        &AddressBookSortFilterProxyModel::loadingChanged);
    // A contact's key goes with its row and whenever its values change; connected before the
    // proxy's own handlers, which sort and filter again with the keys.
    const auto forgetAll = [this] {
        m_orderKeys.clear();
        m_filterTexts.clear();
    };
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, forgetAll);
    // Rows that come or go move the other rows' keys along: only new rows are made, so a
    // book bound in several batches makes each key once.
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
        [this](const QModelIndex &, int first, int last) {
            // The signal comes before the model changes, so rowCount() is still the old count, the
            // one the cache was sized for. The insertion handler below relies on the same thing.
            const int rows = m_model->rowCount();
            addressBookProxySpliceRows(m_orderKeys, rows, first, last, false);
            addressBookProxySpliceRows(m_filterTexts, rows, first, last, false);
        });
    connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this,
        [this](const QModelIndex &, int first, int last) {
            const int rows = m_model->rowCount();
            addressBookProxySpliceRows(m_orderKeys, rows, first, last, true);
            addressBookProxySpliceRows(m_filterTexts, rows, first, last, true);
        });
    // An empty role list is Qt's way of saying that anything may have changed. FavoriteRole counts
    // as well because being a favourite changes a key's rank.
    connect(m_model, &QAbstractItemModel::dataChanged, this,
        [this](
            const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) {
            // The filter's refresh of the name column changes no title.
            if (roles.isEmpty() || roles.contains(AddressBookModel::FavoriteRole))
                forgetKeys(topLeft.row(), bottomRight.row());
        });
    // Another directory brings other sources.
    connect(m_model, &AddressBookModel::externalSourcesChanged, this,
        &AddressBookSortFilterProxyModel::sourcesChanged);
    connect(m_model, &QAbstractItemModel::modelReset, this,
        &AddressBookSortFilterProxyModel::sourcesChanged);
    // A directory contact the server refused leaves the card; an accepted one is shown there.
    connect(m_model, &AddressBookModel::externalContactAddFailed, this,
        &AddressBookSortFilterProxyModel::clearAddedExternalContact);
    connect(m_model, &AddressBookModel::externalContactAdded, this,
        &AddressBookSortFilterProxyModel::addedExternalContactChanged);
    connect(m_model, &DirectoryContactsModel::externalContactsChanged, this,
        &AddressBookSortFilterProxyModel::onExternalContactsChanged);
    setSourceModel(m_model);
    setDynamicSortFilter(true);
    refreshPromoInviteContact();
    // QSortFilterProxyModel keeps the source order until sort() names a column; from then on
    // dynamic sorting places new and changed rows through lessThan().
    sort(0, Qt::AscendingOrder);
}

// A phone number loses its separators and its leading 7 or 8, so both ways of writing it find the
// same contact: "+7 (900) 000-00-00" becomes "79000000000" and then "9000000000". Other text is
// only lower-cased and keeps its spaces and hyphens, as in "anna-maria".
QString AddressBookSortFilterProxyModel::normalizeSearchText(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[\\s()+-]"));
    static const QRegularExpression phone(QStringLiteral("[78]\\d{10}"));
    const QString lowered = text.toLower();
    QString digits = lowered;
    digits.remove(separators);
    return phone.match(digits).hasMatch() ? digits.mid(1) : lowered;
}

// A lower rank is listed higher. Adding 4 keeps the remaining kinds clear of ranks 0 to 3, so kind
// 5 gets rank 9. The favourite value must not equal a real contact type, or that type would be
// ranked as a favourite.
int AddressBookSortFilterProxyModel::kindRank(int effectiveKind)
{
    switch (effectiveKind) {
    case kProxyFavoriteKind:
        return 0;
    case ks::addressbook::EmployeeContact:
        return 1;
    case ks::addressbook::Personal:
        return 2;
    case ks::addressbook::External:
        return 3;
    default:
        // Each other kind is a group of its own after the directory.
        return 4 + effectiveKind;
    }
}

void AddressBookSortFilterProxyModel::refreshContactTypes()
{
    // A key's rank depends on whether favourites are shown, so the old keys have to go before
    // invalidate() sorts with them.
    m_orderKeys.clear();
    m_filterTexts.clear();
    invalidate();
    // A favourite's section follows whether favourites are shown; told here, not by the
    // model, whose report would sort every row once more.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), { AddressBookModel::SectionRole });
}

// Entries are marked as unmade and not erased, which keeps both caches as long as the model. Rows
// beyond a cache's end are skipped, so an empty cache needs no special case.
void AddressBookSortFilterProxyModel::forgetKeys(int first, int last)
{
    for (int row = std::max(first, 0); row <= last && row < int(m_orderKeys.size()); ++row)
        m_orderKeys[row].made = false;
    for (int row = std::max(first, 0); row <= last && row < int(m_filterTexts.size()); ++row)
        m_filterTexts[row].made = false;
}

// Holds what is the same for all keys of one pass, so that the locale, the alphabet and the
// settings are not read again for each row. It keeps references, and lives only inside the
// orderKey() call that makes it.
struct AddressBookSortFilterProxyModel::KeyContext
{
    const QCollator &collator;
    const QSet<QChar> &alphabet;
    bool favouritesShown;
};

namespace {

// The same order as the contact helpers' title order: letters of the interface language
// first, then one collator, then the texts themselves, then the id.
const QCollator &addressBookTitleCollator()
{
    // Numeric mode places "Room 2" before "Room 10". Titles that differ in case alone compare
    // equal here and are told apart later in lessThan().
    static QCollator collator = [] {
        QCollator made { QLocale() };
        made.setCaseSensitivity(Qt::CaseInsensitive);
        made.setNumericMode(true);
        return made;
    }();
    const QLocale locale;
    // The default locale can change while this static object lives, so it is compared on each use.
    if (collator.locale() != locale)
        collator.setLocale(locale);
    return collator;
}

} // namespace

// Returns a reference into m_orderKeys, and lessThan() holds two of them at once. That works
// because the first call brings the cache to the model's size, so the second fills an entry at
// most and does not reallocate the vector.
const AddressBookSortFilterProxyModel::OrderKey &AddressBookSortFilterProxyModel::orderKey(
    int sourceRow) const
{
    const int rows = m_model->rowCount();
    if (m_orderKeys.size() == size_t(rows) && m_orderKeys[sourceRow].made)
        return m_orderKeys[sourceRow];
    const KeyContext context { addressBookTitleCollator(),
        ks::addressbook::ContactNameOrder::Current().Alphabet(), favouritesShown() };
    if (m_orderKeys.size() != size_t(rows)) {
        // A reset or a sort of all rows: every key is asked for, so make them in one pass.
        m_orderKeys.assign(rows, OrderKey());
        for (int row = 0; row < rows; ++row)
            makeKey(m_orderKeys[row], row, context);
    }
    OrderKey &key = m_orderKeys[sourceRow];
    if (!key.made)
        makeKey(key, sourceRow, context);
    return key;
}

// A row without a contact still gets a made key, but one with neither a title nor the external
// flag; lessThan() takes that pair as "no contact".
void AddressBookSortFilterProxyModel::makeKey(
    OrderKey &key, int sourceRow, const KeyContext &context) const
{
    // Starts from a blank key, so nothing of the contact that held the row before is left over.
    key = OrderKey();
    key.made = true;
    const IContactPtr contact = m_model->contactAt(sourceRow);
    if (!contact)
        return;
    // A favourite directory contact gets the favourite kind while favourites are shown and then
    // sorts by title among them; otherwise it stays External.
    const int kind =
        contact->IsFavorite() && context.favouritesShown ? kProxyFavoriteKind : contact->GetType();
    key.rank = kindRank(kind);
    key.external = kind == ks::addressbook::External;
    // Directory names are compared as plain text by DirectoryNameLessThan(), so the collator key
    // is not made for them.
    if (key.external) {
        key.text = contact->GetName();
        return;
    }
    key.text = contact->GetTitle();
    // An empty title counts as not local, which also keeps at(0) from reading past the end.
    key.local = !key.text.isEmpty() && context.alphabet.contains(key.text.at(0).toLower());
    key.title = context.collator.sortKey(key.text);
}

void AddressBookSortFilterProxyModel::setFilter(const QString &filter)
{
    const QString normalized = normalizeSearchText(filter);
    // Compared after normalising, so going from "+7 900 000 00 00" to "8 900 000 00 00" starts no
    // new search.
    if (normalized == m_filter)
        return;
    m_filter = normalized;
    m_filterTimer.start();
}

void AddressBookSortFilterProxyModel::applyFilter()
{
    // A text that extends the one applied shows no row that one hid: only the rows shown
    // are searched again.
    const QString applied = m_model->filter();
    // Going from "iv" to "ivan" narrows; going back from "ivan" to "iv", or starting from an empty
    // filter, takes a full pass. The applied text is read above because setFilter() below replaces
    // it.
    const bool narrowing = !applied.isEmpty() && m_filter.startsWith(applied);
    m_filterWords = ks::gui::history::SearchWords(m_filter);
    // The model's own report of its changed texts would make the proxy sort every row again
    // (a source's dataChanged is re-sorted whatever its roles); the order does not depend on
    // the text, so only the rows shown are decided again and the proxy reports the texts
    // of the rows it keeps.
    m_model->setFilter(m_filter, false, false);
    refilter(narrowing);
    if (rowCount() > 0)
        emit dataChanged(
            index(0, 0), index(rowCount() - 1, 0), AddressBookModel::filterShownRoles());
    // The same row number may now hold another contact, so the model's current contact is set
    // again from it.
    setSelectedIndex(m_selectedIndex);
}

// Keeps a proxy row number, not a contact, so code that shifts rows calls this again. A row
// outside the list gives an invalid index and passes -1 to the model.
void AddressBookSortFilterProxyModel::setSelectedIndex(int row)
{
    m_selectedIndex = row;
    const QModelIndex source = mapToSource(index(row, 0));
    m_model->setCurrentContact(source.isValid() ? source.row() : -1);
}

void AddressBookSortFilterProxyModel::setShowPromoAddProfile(bool on)
{
    if (m_showPromoAddProfile == on)
        return;
    m_showPromoAddProfile = on;
    refilter();
}

// Also runs in the constructor. A missing callback counts as the feature being absent.
void AddressBookSortFilterProxyModel::refreshPromoInviteContact()
{
    setShowPromoInviteContact(
        m_sources.hasChatFeature && m_sources.hasChatFeature(kInvitePromotionFeature));
}

void AddressBookSortFilterProxyModel::setShowPromoInviteContact(bool on)
{
    if (m_showPromoInviteContact == on)
        return;
    m_showPromoInviteContact = on;
    refilter();
}

void AddressBookSortFilterProxyModel::clearIgnoreFilterItem()
{
    if (!m_ignoredContact)
        return;
    m_ignoredContact.reset();
    refilter();
}

// Keeps one contact visible although the filter would hide it. The earlier exemption is lifted
// first, and the contact is remembered only if filterAcceptsRow() rejects it, so a contact that
// passes by itself causes no refiltering here.
void AddressBookSortFilterProxyModel::setIgnoreFilterItem(const IContactPtr &contact)
{
    if (contact != m_ignoredContact)
        clearIgnoreFilterItem();
    if (!contact)
        return;
    const QModelIndex source = m_model->rowById(contact->GetId());
    if (source.isValid() && !filterAcceptsRow(source.row(), {})) {
        m_ignoredContact = contact;
        refilter();
    }
}

// Gives -1 both for an unknown id and for a contact the filter hides, as mapping a hidden row
// yields an invalid index whose row is -1.
int AddressBookSortFilterProxyModel::getIndexById(const QString &contactId) const
{
    const QModelIndex source = m_model->rowById(contactId);
    return source.isValid() ? mapFromSource(source).row() : -1;
}

int AddressBookSortFilterProxyModel::getFirstIndexWithoutPromo() const
{
    for (int row = 0; row < rowCount(); ++row) {
        const QString avatar = index(row, 0).data(AddressBookModel::AvatarIdRole).toString();
        if (!avatar.startsWith(QLatin1String("__promo_")))
            return row;
    }
    return -1;
}

void AddressBookSortFilterProxyModel::updateExternalContactFilter()
{
    // The directory keeps the text it last searched for, which can differ from the model's filter.
    // The filter itself is unchanged then, so the call has to be forced.
    const ks::addressbook::IExternalAddressBookPtr book = m_model->externalAddressBook();
    if (book && book->GetSearchText() != m_model->filter())
        m_model->setFilter(m_model->filter(), true);
}

int AddressBookSortFilterProxyModel::getNewContactIndex() const
{
    if (!m_model->newContact())
        return -1;
    // The new contact sits just before the two promotional rows: with 10 source rows it is row 7.
    return mapFromSource(m_model->index(m_model->rowCount() - 3, 0)).row();
}

// The fixed rows are settled by position before any contact is looked at. With 10 rows, 8 is
// add-employee and 9 the invitation, while 7 is the new contact only if there is one and an
// ordinary contact otherwise.
bool AddressBookSortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const int rows = m_model->rowCount();
    if (sourceRow == rows - 3 && m_model->newContact())
        return true;
    if (sourceRow == rows - 2)
        return m_showPromoAddProfile;
    if (sourceRow == rows - 1)
        return m_showPromoInviteContact;
    const IContactPtr contact = m_model->contactAt(sourceRow);
    if (!contact)
        return false;
    // Tested ahead of narrowing, types and text, so that none of them can hide the exempted
    // contact.
    if (contact == m_ignoredContact)
        return true;
    // While narrowing, a row not mapped at present was hidden by the shorter text and stays hidden
    // without its texts being searched.
    if (m_narrowing && !mapFromSource(m_model->index(sourceRow, 0)).isValid())
        return false;
    // A full pass uses the lists refilter() took once; a single row that was inserted or changed
    // reads the settings afresh.
    return passesTypes(contact, m_passKinds ? *m_passKinds : shownKinds()) &&
        passesText(sourceRow, contact);
}

AddressBookSortFilterProxyModel::ShownKinds AddressBookSortFilterProxyModel::shownKinds() const
{
    ShownKinds shown;
    if (m_sources.shownContactTypes)
        shown.types = m_sources.shownContactTypes();
    if (m_sources.shownExternalSources)
        shown.sources = m_sources.shownExternalSources();
    return shown;
}

// invalidateFilter() calls filterAcceptsRow() before it returns, so both members matter during
// that call alone. They must be reset afterwards: a row inserted later is not mapped yet, and a
// leftover narrowing flag would reject it, while leftover lists would hide a change of settings.
void AddressBookSortFilterProxyModel::refilter(bool narrowing)
{
    m_passKinds = shownKinds();
    m_narrowing = narrowing;
    invalidateFilter();
    m_narrowing = false;
    m_passKinds.reset();
}

bool AddressBookSortFilterProxyModel::passesTypes(
    const IContactPtr &contact, const ShownKinds &shown) const
{
    const int kind = contact->GetType();
    if (kind == ks::addressbook::External) {
        // A company withholds its directory from some people: shown nowhere, found by nothing.
        if (!extAddressBookAvailable())
            return false;
        const QStringList &sources = shown.sources;
        if (!sources.isEmpty() && sources.first() == QLatin1String("all"))
            return true;
        // A directory contact of another class tells no source kind, so the source list cannot
        // exclude it.
        const auto *external =
            dynamic_cast<const ks::addressbook::ExternalContact *>(contact.data());
        return !external || sources.contains(external->GetSourceKind());
    }
    const QList<int> &types = shown.types;
    // A favourite is shown as a favourite or under its own kind: with types {0} a favourite
    // employee still passes. Favourites that are neither employees nor personal contacts need 3 in
    // the list.
    if (contact->IsFavorite()) {
        if (types.contains(kProxyTypeFavorite))
            return true;
        return (types.contains(kProxyTypeEmployee) && kind == ks::addressbook::EmployeeContact) ||
            (types.contains(kProxyTypePersonal) && kind == ks::addressbook::Personal);
    }
    return types.contains(kindSection(kind));
}

// Joins a contact's searchable texts into one lower-cased string and notes where each ends. "Anna"
// and "Sales" give "anna\nsales" with ends 4 and 10, which passesText() cuts back into 0 to 4 and
// 5 to 10. Entries are made on first use and kept until the row's values change or the cache is
// dropped.
const AddressBookSortFilterProxyModel::FilterTexts &AddressBookSortFilterProxyModel::filterTexts(
    int sourceRow, const IContactPtr &contact) const
{
    if (m_filterTexts.size() != size_t(m_model->rowCount()))
        m_filterTexts.assign(m_model->rowCount(), FilterTexts());
    FilterTexts &texts = m_filterTexts[sourceRow];
    if (texts.made)
        return texts;
    texts.joined.clear();
    texts.ends.clear();
    texts.masks.clear();
    texts.mask = 0;
    const auto add = [&texts](const QString &text) {
        // Skipping empty texts keeps one separator between neighbours, which the step over it in
        // passesText() counts on.
        if (text.isEmpty())
            return;
        if (!texts.joined.isEmpty())
            texts.joined += QLatin1Char('\n');
        const qsizetype begin = texts.joined.size();
        texts.joined += text.toLower();
        const quint64 mask =
            ks::gui::history::SearchWords::charMask(QStringView(texts.joined).mid(begin));
        // The end is measured after lower-casing, because toLower() can change a text's length.
        texts.ends.push_back(int(texts.joined.size()));
        texts.masks.push_back(mask);
        texts.mask |= mask;
    };
    for (int row = 0; row < 6; ++row)
        add(ks::addressbook::GetContactDetailText(contact, row));
    // The number rows: a chat-made contact's number stands for all of them.
    const QString embedded = ks::addressbook::GetEmbeddedNumber(contact);
    if (!embedded.isEmpty()) {
        add(embedded);
    } else {
        for (const auto &list :
            { contact->GetPhoneNumbers(), contact->GetSipIds(), contact->GetEMails() }) {
            for (const auto &number : list)
                add(number->GetNumber());
        }
    }
    texts.made = true;
    return texts;
}

// Searches the joined string first and goes through the single texts only when several words were
// all found in it. For "anna sales" on a contact with the texts "anna" and "sales", the joined
// string holds both words but no single text does, so the row is rejected.
bool AddressBookSortFilterProxyModel::passesText(int sourceRow, const IContactPtr &contact) const
{
    if (m_filterWords.isEmpty())
        return true;
    // Every word in one of the texts, as typed or in either layout. A word missing from all
    // texts together is missing from each; one word found in them is found in one of them.
    const FilterTexts &texts = filterTexts(sourceRow, contact);
    if (!m_filterWords.containedIn(texts.joined, texts.mask))
        return false;
    if (m_filterWords.size() == 1)
        return true;
    int begin = 0;
    for (size_t i = 0; i < texts.ends.size(); ++i) {
        const int end = texts.ends[i];
        if (m_filterWords.containedIn(
                QStringView(texts.joined).mid(begin, end - begin), texts.masks[i]))
            return true;
        // Steps over the line break that separates two texts.
        begin = end + 1;
    }
    return false;
}

// Without the callback favourites count as not shown, and makeKey() then ranks them by their own
// kind.
bool AddressBookSortFilterProxyModel::favouritesShown() const
{
    return m_sources.shownContactTypes &&
        m_sources.shownContactTypes().contains(kProxyTypeFavorite);
}

// Compares by place, then rank, then name, each step deciding only what the one before left equal.
// Sorting needs a consistent strict order, so rows that count as equal have to give false in both
// directions.
bool AddressBookSortFilterProxyModel::lessThan(
    const QModelIndex &left, const QModelIndex &right) const
{
    const int rows = m_model->rowCount();
    const bool hasNew = bool(m_model->newContact());
    // Fixed places: the new contact, then the invitation first; the add-employee row last.
    const auto place = [rows, hasNew](int row) {
        if (hasNew && row == rows - 3)
            return 0;
        if (row == rows - 1)
            return 1;
        if (row == rows - 2)
            return 3;
        return 2;
    };
    const int leftPlace = place(left.row());
    const int rightPlace = place(right.row());
    // Ordinary contacts share place 2 and go on to their keys. Two equal fixed places mean the
    // same row, and the comparison then gives false.
    if (leftPlace != rightPlace || leftPlace != 2)
        return leftPlace < rightPlace;

    if (left.row() == right.row())
        return false;
    const OrderKey &a = orderKey(left.row());
    const OrderKey &b = orderKey(right.row());
    if (!a.title && !a.external)
        return false; // no contact behind the row
    if (!b.title && !b.external)
        return false;
    if (a.rank != b.rank)
        return a.rank < b.rank;
    // Equal ranks make one flag enough: rank 3 comes from External alone, so `b` is a directory
    // contact too.
    if (a.external)
        return common::contact::DirectoryNameLessThan(a.text, b.text);
    // Titles that begin with a letter of the interface language come before the others of the same
    // rank.
    if (a.local != b.local)
        return a.local;
    if (const int byCollator = a.title->compare(*b.title))
        return byCollator < 0;
    if (const int byLower = QString::compare(a.text.toLower(), b.text.toLower()))
        return byLower < 0;
    // "Anna" and "anna" are equal when lower-cased; here the capital comes first by its code.
    if (const int byText = QString::compare(a.text, b.text))
        return byText < 0;
    // The id settles contacts with identical titles, so their order does not hang on their source
    // rows.
    return m_model->contactAt(left.row())->GetId() < m_model->contactAt(right.row())->GetId();
}

// Without the callback each right is denied, which also hides the directory's contacts in
// passesTypes().
bool AddressBookSortFilterProxyModel::hasRight(int right) const
{
    return m_sources.hasAccessRight && m_sources.hasAccessRight(right);
}

bool AddressBookSortFilterProxyModel::extAddressBookAvailable() const
{
    return hasRight(kViewExternalRight);
}

bool AddressBookSortFilterProxyModel::extAddressBookEditAvailable() const
{
    return hasRight(kEditExternalRight);
}

bool AddressBookSortFilterProxyModel::extAddressBookDeleteAvailable() const
{
    return hasRight(kDeleteExternalRight);
}

void AddressBookSortFilterProxyModel::connectFacade(Glue::Facade *facade)
{
    if (facade)
        connect(facade, &Glue::Facade::userChanged, this,
            &AddressBookSortFilterProxyModel::onUserChanged);
}

// Only notes the id; the row is looked for when the directory reports its contacts changed.
void AddressBookSortFilterProxyModel::selectAfterExternalReload(const QString &contactId)
{
    m_pendingSelectAttempts = 0;
    m_pendingSelectId = contactId;
}

void AddressBookSortFilterProxyModel::onExternalContactsChanged()
{
    if (m_pendingSelectId.isEmpty())
        return;
    // Reloads that do not bring the contact are counted too, but the id is kept until it is found.
    // Found on the first and second reload it is shown twice and then forgotten; found first on
    // the third, it is shown once.
    ++m_pendingSelectAttempts;
    const QModelIndex source = m_model->rowById(m_pendingSelectId);
    const int row = source.isValid() ? mapFromSource(source).row() : -1;
    if (row < 0)
        return;
    emit showContact(row);
    // The deletion may answer with one reload and the search with another: shown after both.
    if (m_pendingSelectAttempts >= 2) {
        m_pendingSelectId.clear();
        m_pendingSelectAttempts = 0;
    }
}

// The pending selection and the exempted contact belong to the user before, so they are dropped
// first. The rights are then read again, and the three directory signals go out whether or not a
// value differs.
void AddressBookSortFilterProxyModel::onUserChanged()
{
    m_pendingSelectAttempts = 0;
    m_pendingSelectId.clear();
    clearIgnoreFilterItem();
    setShowPromoAddProfile(hasRight(kAddProfileRight));
    emit extAddressBookAvailableChanged();
    emit extAddressBookEditAvailableChanged();
    emit extAddressBookDeleteAvailableChanged();
    m_model->availabilityChanged();
}

void AddressBookSortFilterProxyModel::track(const QString &category, const QString &action) const
{
    if (m_sources.trackEvent)
        m_sources.trackEvent(category, action);
}

void AddressBookSortFilterProxyModel::showCreateError() const
{
    if (m_sources.showError)
        m_sources.showError(tr("Не удалось создать контакт. Попробуйте повторить попытку позже."));
}

void AddressBookSortFilterProxyModel::createNewContact(bool isExternal)
{
    // Leaves one new contact at most, which the fixed position used by the filter and the sorting
    // assumes.
    m_model->removeNewContact();
    track(QStringLiteral("sending"), QStringLiteral("createContact"));
    const ks::addressbook::IAddressBookPtr book =
        m_sources.newContactBook ? m_sources.newContactBook(isExternal) : nullptr;
    if (!book)
        return;
    // A missing book ends the call without a message; a book that makes no contact shows the
    // error.
    if (!m_model->startNewContact(book))
        showCreateError();
}

void AddressBookSortFilterProxyModel::deleteNewContact()
{
    m_model->removeNewContact();
    // Removing the row shifts the rows after it, so the selection is applied again to its row
    // number.
    setSelectedIndex(m_selectedIndex);
}

void AddressBookSortFilterProxyModel::setAddedExternalContact(const IContactPtr &contact)
{
    if (contact == m_addedExternalContact)
        return;
    // Without this, the removal of the earlier contact would clear the one set now. Neither path
    // announces the change; the callers emit the signal themselves.
    if (m_addedExternalContact)
        disconnect(m_addedExternalContact.data(), nullptr, this, nullptr);
    m_addedExternalContact = contact;
    if (contact)
        connect(contact.data(), &ks::addressbook::IContact::contactRemoved, this,
            &AddressBookSortFilterProxyModel::clearAddedExternalContact);
}

void AddressBookSortFilterProxyModel::clearAddedExternalContact()
{
    setAddedExternalContact({});
    emit addedExternalContactChanged();
}

// Tries three targets in order: a directory contact added earlier, then, if none is being created,
// the current contact, and last the new one. Gives false when there is nothing to save or the book
// refuses the new contact.
bool AddressBookSortFilterProxyModel::saveContact()
{
    if (m_addedExternalContact) {
        m_addedExternalContact->Save();
        track(QStringLiteral("addressbook"), QStringLiteral("ak_editContact"));
        return true;
    }
    const IContactPtr added = m_model->newContact();
    if (!added) {
        const IContactPtr current = m_model->currentContact();
        if (!current)
            return false;
        current->Save();
        track(QStringLiteral("addressbook"), QStringLiteral("ak_editContact"));
        return true;
    }
    // The contact's type chooses the book, as isExternal did in createNewContact().
    const bool external = added->GetType() == ks::addressbook::External;
    const ks::addressbook::IAddressBookPtr book =
        m_sources.newContactBook ? m_sources.newContactBook(external) : nullptr;
    // A refused contact keeps its row and what was typed, so the user can try again.
    if (!book || !book->AddContact(added)) {
        showCreateError();
        return false;
    }
    // The local `added` keeps the contact alive once the model lets go of it.
    m_model->removeNewContact();
    setSelectedIndex(m_selectedIndex);
    // A batching book announces the new contact now, so that its row exists below.
    if (auto *syncable = dynamic_cast<ks::ISyncable *>(m_model->addressBook().data()))
        syncable->Sync();
    added->Save();
    if (external) {
        // The directory lists what its search finds: the new contact is shown beside the list.
        setAddedExternalContact(added);
        emit addedExternalContactChanged();
    } else {
        const int row = m_model->rowOfContact(added);
        // Stays -1 when the contact is listed but hidden by the filter, and the page is then not
        // asked to show it.
        const int shown = row >= 0 ? mapFromSource(m_model->index(row, 0)).row() : -1;
        if (shown >= 0)
            emit showContact(shown);
    }
    // Reached after a successful creation only, so refused contacts are not tracked as created.
    track(QStringLiteral("addressbook"), QStringLiteral("ak_createContact"));
    return true;
}

} // namespace Models
