#pragma once

#include <QtCore/QJsonArray>

#include <functional>

#include "models/base/directorycontactsmodel.h"
#include "models/contacts/numberavailability.h"

namespace Models {

/// The rows of the address-book page: the employees and personal contacts, the directory's
/// contacts, a contact being created and two fixed promotional rows, with the values the
/// page's delegates and card read. The directory pages in one request at a time.
class AddressBookModel : public DirectoryContactsModel
{
    Q_OBJECT
    /// The page waits for the book's first answer and has no contact to show yet.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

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
        /// Whether the chat profile reports a feature (8 SMS and fax).
        std::function<bool(int feature)> hasChatFeature;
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
        /// The conversation with the account; null when there is none.
        std::function<QObject *(const QString &account)> conversationObject;
        /// Runs `changed` in `receiver`'s context whenever that conversation tells of a change
        /// (its mute flag among others).
        std::function<void(QObject *conversation, QObject *receiver, std::function<void()> changed)>
            followConversation;
        /// Whether the call-presence monitor reports the contact on a call, and the one
        /// contact it watches besides the favourites.
        std::function<bool(const ks::addressbook::IContactPtr &)> isTalking;
        std::function<void(const ks::addressbook::IContactPtr &)> watchContact;
        /// The contact's numbers that have a conversation history.
        std::function<ks::addressbook::IContactNumberList(const ks::addressbook::IContactPtr &)>
            historyNumbers;
    };

    static constexpr auto kInviteRowId = "__promo_invite_contact__";
    static constexpr auto kAddProfileRowId = "__promo_add_profile__";
    static constexpr auto kNewContactId = "__new_contact__";

    explicit AddressBookModel(Sources sources, QObject *parent = nullptr);
    ~AddressBookModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    ks::addressbook::IContactPtr contactAt(int row) const;
    int rowOfContact(const ks::addressbook::IContactPtr &contact) const;

    /// The section a contact of this kind is listed under (settings::AddressBookContactType).
    static int typeSection(int kind);
    /// A contact's phone numbers other than inner ones: number, capitalised type caption,
    /// comment and whether an SMS and a fax may go to it, each.
    static QJsonArray phonesObject(
        const ks::addressbook::IContactPtr &contact, const NumberAvailability &availability);
    NumberAvailability numberAvailability() const;
    /// The user's rights or the chat profile's features changed: the rows' chat, SMS and fax
    /// values are read again.
    void availabilityChanged();
    /// A contact's e-mail addresses: number and comment each.
    static QJsonArray emailsObject(const ks::addressbook::IContactPtr &contact);
    QModelIndex rowById(const QString &id) const;

    /// Applies an already lower-cased filter and queues a directory search; with `announce`
    /// every row reports its highlighted texts changed.
    void setFilter(const QString &text, bool force, bool announce = true);
    /// The roles whose values follow the filter (the highlighted name and status line).
    static QList<int> filterShownRoles();

    void setCurrentContact(int row);
    /// The call-presence monitor's news of a SIP id: the watched rows holding it say again
    /// whether they are on a call.
    void callPresenceUpdated(const QString &sipId);
    ks::addressbook::IContactPtr currentContact() const { return m_currentContact; }

    /// Adds the row of a contact being created from `book`; false when the book makes none.
    bool startNewContact(const ks::addressbook::IAddressBookPtr &book);
    void removeNewContact();
    ks::addressbook::IContactPtr newContact() const { return m_newContact; }

    /// Drops the books and the new contact, as at sign-out.
    void clearAll();

    /// Whether the book has not answered yet (the chat service is still signing in or the
    /// books are not bound); contacts shown meanwhile, from the cache, end that wait. A bound
    /// book that is still taking its contacts in loads as well, whatever is listed so far.
    void setWaitingForBook(bool waiting);
    /// A chat was started: the row of its contact now has a conversation to follow.
    void conversationCreated();
    bool loading() const { return m_loading; }

    /// The section a contact is listed under (settings::AddressBookContactType).
    int sectionOf(const ks::addressbook::IContactPtr &contact) const;
    bool externalSearchable() const;
    bool directorySearchable() const override { return externalSearchable(); }
    bool directoryAllowed() const override;
    /// The kinds of the directory's sources ("vpbx", "amo", ...), as the directory knows them.
    QStringList externalSources() const;

signals:
    void externalSourcesChanged();
    void externalContactAddFailed(const ks::addressbook::IContactPtr &contact);
    void externalContactAdded();
    void loadingChanged();

protected:
    void clear() override;
    void directoryBound(const ks::addressbook::IExternalAddressBookPtr &book) override;
    void directorySearchAnswered(qint64 elapsed, qint64 networkTime) override;
    void directoryRequestFailed() override;
    void bookContactUpdated(int row) override;
    void bookContactRemoved(const ks::addressbook::IContactPtr &contact) override;
    void bookLoadingChanged() override;

private:
    void onConversationChanged(QObject *conversation);
    /// Follows the conversations of the listed contacts from `first` on, so that a row's
    /// mute flag follows its conversation.
    /// `announce`: the rows that get a conversation tell of it.
    void followConversations(int first, int last, bool announce = false);
    QVariant contactData(const ks::addressbook::IContactPtr &contact, int role, bool isNew) const;
    QVariant promoData(bool invite, int role) const;
    QString statusDescription(const ks::addressbook::IContactPtr &contact) const;
    bool titleMatches(const ks::addressbook::IContactPtr &contact) const;
    bool hasRight(int right) const;
    bool isTalking(const ks::addressbook::IContactPtr &contact) const;
    static QList<int> callShownRoles();
    void emitAllChanged(const QList<int> &roles);
    void updateLoading();

    Sources m_sources;
    ks::addressbook::IContactPtr m_currentContact;
    ks::addressbook::IContactPtr m_newContact;
    // The conversations followed, by the account whose contact's id is kept with it.
    QHash<QObject *, QPair<QString, QString>> m_followedConversations;
    bool m_waitingForBook = false;
    bool m_loading = false;
};

} // namespace Models
