#pragma once

#include <QtCore/QCollatorSortKey>
#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QTimer>

#include <optional>
#include <vector>

#include "libks/gui/history/utils/searchmatching.h"
#include "models/contacts/addressbookmodel.h"

namespace Glue {
class Facade;
}

namespace Models {

/// What the address-book page shows of its model, and in which order: the contact being
/// created, the invitation, favourites, employees, personal contacts, the directory and the
/// add-employee row, each group by name; filtered by the typed text (after 500 ms without
/// typing), the contact types and directory sources chosen, and the two promotional switches.
class AddressBookSortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QStringList sources READ sources NOTIFY sourcesChanged)
    Q_PROPERTY(
        int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(bool extAddressBookAvailable READ extAddressBookAvailable NOTIFY
            extAddressBookAvailableChanged)
    Q_PROPERTY(bool extAddressBookEditAvailable READ extAddressBookEditAvailable NOTIFY
            extAddressBookEditAvailableChanged)
    Q_PROPERTY(bool extAddressBookDeleteAvailable READ extAddressBookDeleteAvailable NOTIFY
            extAddressBookDeleteAvailableChanged)
    Q_PROPERTY(QObject *addedExternalContact READ addedExternalContactObject NOTIFY
            addedExternalContactChanged)
    Q_PROPERTY(bool hasAddedExternalContact READ hasAddedExternalContact NOTIFY
            addedExternalContactChanged)
    /// The book has not answered yet: the page shows that it loads, not that it is empty.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    static constexpr int kFilterDelayMs = 500;
    // Access rights: directory view, edit and delete, and adding employees.
    static constexpr int kViewExternalRight = 8;
    static constexpr int kEditExternalRight = 9;
    static constexpr int kDeleteExternalRight = 10;
    static constexpr int kAddProfileRight = 12;
    static constexpr int kInvitePromotionFeature = 5;

    explicit AddressBookSortFilterProxyModel(
        AddressBookModel::Sources sources, QObject *parent = nullptr);

    AddressBookModel *addressBookModel() const { return m_model; }

    /// The directory's source kinds, for the page's filter.
    QStringList sources() const { return m_model->externalSources(); }
    int selectedIndex() const { return m_selectedIndex; }
    bool loading() const { return m_model->loading(); }
    /// Makes the contact of the proxy row the model's current one.
    void setSelectedIndex(int row);

    Q_INVOKABLE void clearIgnoreFilterItem();
    /// Keeps a contact another part of the client asked to show visible whatever the filter.
    void setIgnoreFilterItem(const ks::addressbook::IContactPtr &contact);
    Q_INVOKABLE int getIndexById(const QString &contactId) const;
    Q_INVOKABLE int getFirstIndexWithoutPromo() const;
    Q_INVOKABLE int getNewContactIndex() const;
    /// Searches the directory again when its last search was for another text (the page
    /// was away while the filter changed).
    Q_INVOKABLE void updateExternalContactFilter();

    /// The typed text lower-cased, a phone number reduced to its ten digits after 7 or 8.
    static QString normalizeSearchText(const QString &text);
    /// The group rank of a contact kind: favourites, employees, personal, directory, then
    /// other kinds by their number.
    static int kindRank(int effectiveKind);

    /// Sorts and filters again after the settings' contact types or sources changed.
    void refreshContactTypes();

    bool extAddressBookAvailable() const;
    bool extAddressBookEditAvailable() const;
    bool extAddressBookDeleteAvailable() const;

    /// A directory contact shown on the page outside the list (asked for from elsewhere, or
    /// just created); null when none is.
    ks::addressbook::IContactPtr addedExternalContact() const { return m_addedExternalContact; }
    QObject *addedExternalContactObject() const { return m_addedExternalContact.data(); }
    bool hasAddedExternalContact() const { return !m_addedExternalContact.isNull(); }
    /// Holds the contact until it is cleared or the contact is removed.
    void setAddedExternalContact(const ks::addressbook::IContactPtr &contact);

    /// Follows the facade's user changes (onUserChanged).
    void connectFacade(Glue::Facade *facade);

    /// Adds the row of a new, empty contact of the personal book or the directory.
    Q_INVOKABLE void createNewContact(bool isExternal);
    Q_INVOKABLE void deleteNewContact();
    /// Saves the contact the form wrote into: the new contact is added to its book (a
    /// refused one keeps its row and values), otherwise the current contact is saved.
    Q_INVOKABLE bool saveContact();

public slots:
    void setFilter(const QString &filter);
    void setShowPromoAddProfile(bool on);
    void setShowPromoInviteContact(bool on);
    /// The invite row follows the chat profile's feature; called when the profile changes.
    void refreshPromoInviteContact();
    /// Another user signed in: no contact kept visible, and the rights read again.
    void onUserChanged();
    void clearAddedExternalContact();
    /// The contact to show once the directory rows are reloaded (at most two reloads), as
    /// after the selected directory contact is deleted.
    void selectAfterExternalReload(const QString &contactId);

signals:
    void sourcesChanged();
    void selectedIndexChanged();
    /// A saved new contact's row, for the page to select and show.
    void showContact(int row);
    void extAddressBookAvailableChanged();
    void extAddressBookEditAvailableChanged();
    void extAddressBookDeleteAvailableChanged();
    void addedExternalContactChanged();
    void loadingChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private slots:
    void applyFilter();
    void onExternalContactsChanged();

private:
    /// What a contact sorts by, computed once per contact: a sort compares keys, not texts
    /// through the collator. Texts that only break ties are read when a tie needs them.
    struct OrderKey
    {
        int rank = 0;
        bool external = false;
        bool local = false;
        std::optional<QCollatorSortKey> title;
        // The title, or a directory contact's name.
        QString text;
        bool made = false;
    };
    /// A contact's searched texts lower-cased, made once per contact, not once per filter:
    /// the details and numbers joined by line breaks, which no filter word holds, and where
    /// each ends.
    struct FilterTexts
    {
        QString joined;
        std::vector<int> ends;
        // The characters of all texts and of each, so most rows skip most searches.
        quint64 mask = 0;
        std::vector<quint64> masks;
        bool made = false;
    };

    /// What every key of one pass needs: read once per pass, not once per contact.
    struct KeyContext;
    /// The shown contact types and directory sources, read once for a whole filter pass
    /// rather than from the settings once per row.
    struct ShownKinds
    {
        QList<int> types;
        QStringList sources;
    };
    ShownKinds shownKinds() const;
    /// Decides every row again under the current filter and settings; `narrowing` keeps
    /// the rows hidden now hidden without searching them.
    void refilter(bool narrowing = false);

    /// The key of a source row, made on first use; a missing key makes all keys at once.
    const OrderKey &orderKey(int sourceRow) const;
    void makeKey(OrderKey &key, int sourceRow, const KeyContext &context) const;
    void forgetKeys(int first, int last);
    bool passesTypes(const ks::addressbook::IContactPtr &contact, const ShownKinds &shown) const;
    bool passesText(int sourceRow, const ks::addressbook::IContactPtr &contact) const;
    const FilterTexts &filterTexts(
        int sourceRow, const ks::addressbook::IContactPtr &contact) const;
    bool favouritesShown() const;
    bool hasRight(int right) const;
    void track(const QString &category, const QString &action) const;
    void showCreateError() const;

    AddressBookModel::Sources m_sources;
    QTimer m_filterTimer;
    AddressBookModel *m_model;
    QString m_filter;
    ks::gui::history::SearchWords m_filterWords;
    // Set only while a filter pass runs.
    std::optional<ShownKinds> m_passKinds;
    bool m_narrowing = false;
    int m_selectedIndex = -1;
    bool m_showPromoAddProfile = false;
    bool m_showPromoInviteContact = false;
    ks::addressbook::IContactPtr m_ignoredContact;
    ks::addressbook::IContactPtr m_addedExternalContact;
    QString m_pendingSelectId;
    int m_pendingSelectAttempts = 0;
    // By source row; emptied whenever rows move, since their numbers change.
    mutable std::vector<OrderKey> m_orderKeys;
    mutable std::vector<FilterTexts> m_filterTexts;
};

} // namespace Models
