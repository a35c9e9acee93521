#include "models/contacts/numbersearchsortfilterproxymodel.h"

#include "common/contact/nameorder.h"
#include "kschat/iprofile.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/gui/history/utils/searchmatching.h"
#include "models/contacts/addressbooksortfilterproxymodel.h"
#include "models/glue/facade.h"

namespace Models {

using ks::addressbook::IContactPtr;

namespace {

constexpr int kNumberSearchFaxRight = 7;
constexpr int kNumberSearchDirectoryRight = 8;
constexpr int kNumberSearchFavoriteKind = 7;

} // namespace

NumberSearchSortFilterProxyModel::NumberSearchSortFilterProxyModel(Sources sources, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_sources(std::move(sources))
{
    NumberSearchModel::Sources modelSources;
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
    for (const auto signal :
        { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved })
        connect(this, signal, this, &NumberSearchSortFilterProxyModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this,
        &NumberSearchSortFilterProxyModel::countChanged);
}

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
    if (normalized == m_filter)
        return;
    m_filter = normalized;
    rebuildWordForms();
    m_filterTimer.start();
}

void NumberSearchSortFilterProxyModel::rebuildWordForms()
{
    m_wordForms = ks::gui::history::SearchWords(m_filter);
}

void NumberSearchSortFilterProxyModel::applyFilter()
{
    m_model->setFilter(m_filter, false);
    invalidate();
}

void NumberSearchSortFilterProxyModel::clearFilter()
{
    m_filter.clear();
    m_wordForms = {};
    m_model->setFilter(m_filter, false);
    invalidate();
}

void NumberSearchSortFilterProxyModel::updateExternalContactFilter()
{
    const auto external = m_model->externalAddressBook();
    if (external && external->GetSearchText() != m_model->filter())
        m_model->setFilter(m_model->filter(), true);
}

bool NumberSearchSortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (m_filter.isEmpty())
        return false;
    const IContactPtr contact = m_model->contactAt(sourceRow);
    if (!contact)
        return false;
    const auto containsAll = [this](const QString &text) { return m_wordForms.containedIn(text); };
    // Only the numbers are searched; a chat-made contact's number stands for all of them.
    const QString embedded = ks::addressbook::GetEmbeddedNumber(contact);
    if (!embedded.isEmpty())
        return containsAll(embedded.toLower());
    for (const auto &list : { contact->GetPhoneNumbers(), contact->GetSipIds() }) {
        for (const auto &number : list) {
            if (containsAll(number->GetNumber().toLower()))
                return true;
        }
    }
    return false;
}

bool NumberSearchSortFilterProxyModel::lessThan(
    const QModelIndex &left, const QModelIndex &right) const
{
    const IContactPtr a = m_model->contactAt(left.row());
    const IContactPtr b = m_model->contactAt(right.row());
    if (!a || !b || a == b)
        return false;
    const int kindA = a->IsFavorite() ? kNumberSearchFavoriteKind : a->GetType();
    const int kindB = b->IsFavorite() ? kNumberSearchFavoriteKind : b->GetType();
    if (kindA != kindB)
        return AddressBookSortFilterProxyModel::kindRank(kindA) <
            AddressBookSortFilterProxyModel::kindRank(kindB);
    if (kindA == ks::addressbook::External)
        return common::contact::DirectoryNameLessThan(a->GetName(), b->GetName());
    return ks::addressbook::ContactNameLessThan(a, b);
}

} // namespace Models
