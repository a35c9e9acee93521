#pragma once

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QTimer>

#include "libks/addressbook/iexternaladdressbook.h"

namespace ks::chat {
class ISession;
}

namespace ks::addressbook {

class ContactsByPhone;

/// The directory contacts found for numbers the client meets: numbers asked for are
/// collected, searched in one go once the asking calms down, each at most once, and the
/// contacts found are announced later. Never answers synchronously.
class LIBKS_EXPORT ExternalPhoneBook : public AddressBookBase
{
    Q_OBJECT

public:
    static constexpr int kSearchDelayMs = 2000;

    /// Without a session the book never searches.
    explicit ExternalPhoneBook(const QSharedPointer<ks::chat::ISession> &session);
    ~ExternalPhoneBook() override;

    static IAddressBookPtr Create(const QSharedPointer<ks::chat::ISession> &session);
    /// Binds the session the numbers are searched through (each sign-in may bring a new one).
    void SetSession(const QSharedPointer<ks::chat::ISession> &session);

    void SetAddressBookProvider(const QSharedPointer<ks::vpbx::IAddressBookProvider> &provider);
    void SetExternalAddressBook(const IExternalAddressBookPtr &book);
    /// Numbers accepted and not yet sent.
    QStringList UnsentNumbers() const;

    IContactList GetContacts() const override;
    IContactList RequestContacts(const QString &number, const QString &callId) override;
    IContactList RequestContactsForNumbers(const QStringList &numbers) override;
    int GetType() const override;

public slots:
    void SearchAll();

private:
    void OnGetContactsByPhones(const ks::vpbx::PhoneContactsMap &map);
    void RestartSearchTimer();
    void ForwardAnswersToProvider();

    // Not owned: the login keeps the session.
    QPointer<QObject> m_session;
    QSharedPointer<ks::vpbx::IAddressBookProvider> m_provider;
    IExternalAddressBookPtr m_externalBook;
    QSet<QString> m_pendingNumbers;
    QSet<QString> m_searchedNumbers;
    QTimer m_searchTimer;
    ContactsByPhone *m_contactsByPhone = nullptr;
    QString m_callId;
    bool m_online = false;
};

} // namespace ks::addressbook
