#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

#include "libks/addressbook/iaddressbook.h"

namespace ks::phone {
class IAccount;
class ICall;
class IPhone;
} // namespace ks::phone

namespace ks::login {
class Login;
}

namespace ks::addressbook {

class ICallPresenceMonitor;
class IExternalAddressBook;

namespace contact {
class ContactContextManager;
class HistoryContactContextManager;
class IAddressBookContactContext;
} // namespace contact

/// Owns the client's address books, joins them into the merged books the rest of the client
/// reads, binds them to the chat session when the user signs in and releases them when the
/// user signs out.
class LIBKS_EXPORT AddressBookManager : public QObject
{
    Q_OBJECT

public:
    /// Follows the login's sign-in and sign-out; the login must outlive the manager or be
    /// destroyed with it.
    explicit AddressBookManager(ks::login::Login *login, QObject *parent = nullptr);
    ~AddressBookManager() override;

    static QSharedPointer<AddressBookManager> CreateInstance(ks::login::Login *login);

    /// The SIP account, asked for afresh each time (null while there is none).
    using AccountSource = std::function<ks::phone::IAccount *()>;
    /// Whether call presence is switched on in the settings.
    using EnabledSource = std::function<bool()>;
    /// Where the presence monitor finds the account; call before the first
    /// GetCallPresenceMonitor. Without it the monitor never subscribes. The sources are still
    /// asked while the manager is destroyed (to unsubscribe), so they must outlive it.
    void SetCallPresenceSources(AccountSource account, EnabledSource enabled);
    /// Every new call of the phone gets an address-book context, so its card shows the
    /// other party's contact. The phone must outlive the manager or be destroyed with it.
    void SetPhone(ks::phone::IPhone *phone);

    IAddressBookPtr GetPersonalAddressBook();
    /// Current employees; GetDeletedEmployeeAddressBook holds those who left.
    IAddressBookPtr GetEmployeeAddressBook();
    IAddressBookPtr GetDeletedEmployeeAddressBook();
    IAddressBookPtr GetProfileAddressBook();
    IAddressBookPtr GetYellowPagesAddressBook();
    IAddressBookPtr GetConferenceRoomAddressBook();
    /// The corporate directory; in none of the merged books (its contacts reach them through
    /// the external phone book).
    QSharedPointer<IExternalAddressBook> GetExternalAddressBook();
    /// Directory contacts found for the numbers the merged books are asked about.
    IAddressBookPtr GetExternalPhoneBook();
    /// Made on first request with the presence sources set by then; it watches the favourites
    /// of the personal-and-employees book while signed in.
    QSharedPointer<ICallPresenceMonitor> GetCallPresenceMonitor();
    /// The user's own contact while the profile book holds it, else null.
    IContactPtr GetProfileContact();
    /// The books calls and look-ups search, merged and announced in batches.
    IAddressBookPtr GetLookupAddressBook();
    /// The books history entries and conversations search.
    IAddressBookPtr GetFullAddressBook();
    IAddressBookPtr GetPersonalAndEmployeesAddressBook();
    /// The book that owns contacts of the contact's kind, or null.
    IAddressBookPtr GetAddressBook(const IContactPtr &contact);
    bool IsInitialized() const;
    /// Keeps the contexts of calls matched against the look-up book while signed in.
    contact::ContactContextManager *GetContactContextManager() const;
    /// The contexts of history rows while signed in, else null.
    contact::HistoryContactContextManager *GetHistoryContextManager() const;
    /// The history context of the number, already bound; null while signed out.
    QSharedPointer<contact::IAddressBookContactContext> FindContact(const QString &number);
    /// The text shown when the personal contacts reached their limit.
    static QString TooMuchContactsText();
    /// Where the earlier clients kept their address books; imports run on each registration
    /// once these are set.
    void SetImportFolders(const QString &dataFolder, const QString &cacheFolder);

public slots:
    void ShowTooMuchContactsMessage();

signals:
    void initialized();
    void cleared();
    /// An error the interface shows to the user.
    void errorNotice(const QString &text);

private:
    void Init();
    void Clear();
    void OnAuthorized();
    void OnRegistered();
    void OnUnregistered();
    void OnUserChanged();
    void OnCallCreated(const QSharedPointer<ks::phone::ICall> &call);
    void OnCallFinished();
    IAddressBookPtr Merged(IAddressBookPtr &field, const QList<IAddressBookPtr> &members);
    bool IsChatAvailable();
    void ImportEarlierBooks();
    void ImportKS2AddressBook();

    QPointer<ks::login::Login> m_login;
    QPointer<QObject> m_phone;
    contact::ContactContextManager *m_contactContextManager;
    QPointer<contact::HistoryContactContextManager> m_historyContextManager;
    IAddressBookPtr m_personal;
    IAddressBookPtr m_employees;
    IAddressBookPtr m_deletedEmployees;
    IAddressBookPtr m_profile;
    IAddressBookPtr m_yellowPages;
    IAddressBookPtr m_conferenceRooms;
    QSharedPointer<IExternalAddressBook> m_external;
    IAddressBookPtr m_externalPhoneBook;
    QSharedPointer<ICallPresenceMonitor> m_presenceMonitor;
    AccountSource m_presenceAccount;
    EnabledSource m_presenceEnabled;
    IAddressBookPtr m_lookup;
    IAddressBookPtr m_full;
    IAddressBookPtr m_personalAndEmployees;
    bool m_initialized = false;
    QString m_importDataFolder;
    QString m_importCacheFolder;
    // One import at a time: a second registration must not move the same store twice.
    QPointer<QObject> m_import;
};

} // namespace ks::addressbook
