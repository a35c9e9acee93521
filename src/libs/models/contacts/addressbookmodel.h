#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QTimer>

#include <functional>

#include "libks/addressbook/iaddressbook.h"
#include "libks/addressbook/iexternaladdressbook.h"
#include "models/base/abstractdatamodel.h"

namespace Models {

/// The rows of the address-book page: the employees and personal contacts, the directory's
/// contacts, a contact being created and two fixed promotional rows, with the values the
/// page's delegates and card read. The directory pages in one request at a time.
class AddressBookModel : public AbstractDataModel
{
    Q_OBJECT

public:
    enum Role {
        IdentifierRole = Qt::UserRole,
        NameRole,
        StatusRole,
        StatusDescriptionRole,
        AvatarIdRole,
        InitialsRole,
        NameFilterRole,
        DescriptionFilterRole,
        AccountRole,
        TalkingRole,
        PositionRole,
        DepartmentRole,
        CompanyRole,
        TypeRole,
        InternalNumberRole,
        SipNumbersRole,
        PhoneNumbersRole,
        EmailsRole,
        OutgoingNumberRole,
        FavoriteRole,
        MutedRole,
        SiteRole,
        BirthdayRole,
        NoteRole,
        HasConversationRole,
        ChatAvailableRole,
        SmsAvailableRole,
        ContactRole,
        SectionRole,
        MenuPhoneNumbersRole,
        MenuSmsNumbersRole,
        MenuFaxNumbersRole,
        MenuHistoryNumbersRole,
    };

    /// What the model reads from the rest of the client; every part may be left empty.
    struct Sources
    {
        /// Whether the user holds an access right (8 directory view, 13 chat).
        std::function<bool(int right)> hasAccessRight;
        /// The contact types the settings show (settings::AddressBookContactType values).
        std::function<QList<int>()> shownContactTypes;
        /// The directory sources the settings show; empty hides the directory.
        std::function<QStringList()> shownExternalSources;
        /// Whether a conversation exists with the account, and whether it is muted.
        std::function<bool(const QString &account)> hasConversation;
        std::function<bool(const QString &account)> isMuted;
        /// The id of the user's own contact.
        std::function<QString()> ownContactId;
        std::function<void(const QString &text)> showError;
        /// A directory search's timing: elapsed and server-side milliseconds.
        std::function<void(qint64 elapsed, qint64 networkTime)> reportSearchTime;
        /// The book a new contact goes to: the directory for an external one, else the
        /// personal book.
        std::function<ks::addressbook::IAddressBookPtr(bool external)> newContactBook;
        std::function<void(const QString &category, const QString &action)> trackEvent;
    };

    static constexpr int kBusyTimeoutMs = 3000;
    static constexpr auto kInviteRowId = "__promo_invite_contact__";
    static constexpr auto kAddProfileRowId = "__promo_add_profile__";
    static constexpr auto kNewContactId = "__new_contact__";

    explicit AddressBookModel(Sources sources, QObject *parent = nullptr);
    ~AddressBookModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    /// Binds the union book of employees and personal contacts and the directory (either may
    /// be null); the same pair again changes nothing unless `force`.
    void setAddressBooks(const ks::addressbook::IAddressBookPtr &book,
        const ks::addressbook::IExternalAddressBookPtr &externalBook, bool force);

    ks::addressbook::IAddressBookPtr addressBook() const { return m_addressBook; }
    ks::addressbook::IExternalAddressBookPtr externalAddressBook() const
    {
        return m_externalAddressBook;
    }
    ks::addressbook::IContactPtr contactAt(int row) const;
    int rowOfContact(const ks::addressbook::IContactPtr &contact) const;

    /// The section a contact of this kind is listed under (settings::AddressBookContactType).
    static int typeSection(int kind);
    QModelIndex rowById(const QString &id) const;

    /// Applies an already lower-cased filter and queues a directory search.
    void setFilter(const QString &text, bool force);
    QString filter() const { return m_filter; }

    void setCurrentContact(int row);
    ks::addressbook::IContactPtr currentContact() const { return m_currentContact; }

    /// Adds the row of a contact being created from `book`; false when the book makes none.
    bool startNewContact(const ks::addressbook::IAddressBookPtr &book);
    void removeNewContact();
    ks::addressbook::IContactPtr newContact() const { return m_newContact; }

    /// Drops the books and the new contact, as at sign-out.
    void clearAll();

    /// The section a contact is listed under (settings::AddressBookContactType).
    int sectionOf(const ks::addressbook::IContactPtr &contact) const;
    bool externalSearchable() const;
    /// The kinds of the directory's sources ("vpbx", "amo", ...), as the directory knows them.
    QStringList externalSources() const;

signals:
    void externalSourcesChanged();
    void externalContactAddFailed(const ks::addressbook::IContactPtr &contact);
    void externalContactAdded();
    void externalContactsChanged();

protected:
    void clear() override;

private slots:
    void onContactAdded(const ks::addressbook::IContactPtr &contact);
    void onContactRemoved(const ks::addressbook::IContactPtr &contact);
    void onContactUpdated(const ks::addressbook::IContactPtr &contact);
    void onContactsAdded(const ks::addressbook::IContactList &contacts);
    void onContactsRemoved(const ks::addressbook::IContactList &contacts);
    void onExternalContactsChanged();
    void onBusyChanged(bool busy);

private:
    QVariant contactData(const ks::addressbook::IContactPtr &contact, int role, bool isNew) const;
    QVariant promoData(bool invite, int role) const;
    QString statusDescription(const ks::addressbook::IContactPtr &contact) const;
    bool titleMatches(const ks::addressbook::IContactPtr &contact) const;
    bool hasRight(int right) const;
    void emitAllChanged(const QList<int> &roles);
    void onExternalRequestFailed();
    void indexRowsFrom(int first);

    Sources m_sources;
    ks::addressbook::IAddressBookPtr m_addressBook;
    ks::addressbook::IExternalAddressBookPtr m_externalAddressBook;
    ks::addressbook::IContactList m_contacts;
    ks::addressbook::IContactList m_externalContacts;
    // The row of each id in m_contacts: updates arrive in bursts of thousands, and a scan
    // per update would make a burst quadratic.
    QHash<QString, int> m_contactRows;
    ks::addressbook::IContactPtr m_currentContact;
    QString m_filter;
    ks::addressbook::IContactPtr m_newContact;
    bool m_searchPending = false;
    // One directory request at a time; its reply counts only while the filter is its text.
    bool m_requestPending = false;
    QString m_requestedSearch;
    QElapsedTimer m_searchClock;
    qint64 m_networkTime = -1;
    QTimer m_busyTimer;
};

} // namespace Models
