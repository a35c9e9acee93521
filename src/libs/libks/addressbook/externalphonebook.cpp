/*
 * Collects numbers, waits for requests to pause and sends the unsent ones in one search through
 * the current session. Two sets drive this: pending holds what was asked for, searched holds what
 * was sent or answered, and their difference is the next batch. Answers are passed to the
 * provider, whose signals come back here to mark numbers as searched. Contacts themselves are not
 * stored here but read from the external book. Session, provider and external book are set
 * separately, and a search needs all three.
 */
#include "libks/addressbook/externalphonebook.h"

#include "kschat/isession.h"
#include "libks/addressbook/contactsbyphone.h"
#include "libks/addressbook/numbermatching.h"

namespace ks::addressbook {

ExternalPhoneBook::ExternalPhoneBook(const QSharedPointer<chat::ISession> &session)
{
    m_searchTimer.setSingleShot(true);
    m_searchTimer.setInterval(kSearchDelayMs);
    connect(&m_searchTimer, &QTimer::timeout, this, &ExternalPhoneBook::SearchAll);
    SetSession(session);
}

void ExternalPhoneBook::SetSession(const QSharedPointer<chat::ISession> &session)
{
    // Compared by address, so binding the same session again keeps the running search object and
    // the online state.
    if (session.data() == m_session)
        return;
    if (m_session)
        m_session->disconnect(this);
    // The search object belongs to one session; deleting it also drops its connections to this
    // book and to the provider.
    delete m_contactsByPhone;
    m_contactsByPhone = nullptr;
    m_session = session.data();
    m_online = false;
    if (!session)
        return;
    m_contactsByPhone = new ContactsByPhone(session, this);
    connect(m_contactsByPhone, &ContactsByPhone::getContactsByPhones, this,
        &ExternalPhoneBook::OnGetContactsByPhones);
    // Numbers never asked for are asked for again once the session is back.
    connect(m_contactsByPhone, &ContactsByPhone::numbersDropped, this,
        [this](const QStringList &numbers) {
            for (const auto &number : numbers)
                m_searchedNumbers.remove(number);
        });
    ForwardAnswersToProvider();
    // The signals below report only later changes, so the present state has to be read once.
    m_online = session->IsOnline();
    connect(session.data(), &chat::ISession::offline, this, [this] { m_online = false; });
    // A timer that fires offline sends nothing and is not started again, so numbers gathered
    // meanwhile go out from here.
    connect(session.data(), &chat::ISession::online, this, [this] {
        m_online = true;
        SearchAll();
    });
}

// The answers join the provider's own stream, where the external book takes them.
void ExternalPhoneBook::ForwardAnswersToProvider()
{
    // Both setters call this, so the connection is made by whichever of the two partners arrives
    // second.
    if (!m_contactsByPhone || !m_provider)
        return;
    // The provider is also the connection's context object, so the lambda cannot run on its raw
    // pointer after it is destroyed. The map is emitted before contactsChanged so that direct
    // receivers of the map have handled it when the change is announced.
    auto *target = m_provider.data();
    connect(m_contactsByPhone, &ContactsByPhone::getContactsByPhones, target,
        [target](const vpbx::PhoneContactsMap &map) {
            emit target->contactsByPhones(map);
            emit target->contactsChanged();
        });
}

ExternalPhoneBook::~ExternalPhoneBook() = default;

IAddressBookPtr ExternalPhoneBook::Create(const QSharedPointer<chat::ISession> &session)
{
    return IAddressBookPtr(new ExternalPhoneBook(session));
}

void ExternalPhoneBook::SetAddressBookProvider(
    const QSharedPointer<vpbx::IAddressBookProvider> &provider)
{
    if (m_provider)
        m_provider->disconnect(this);
    if (m_contactsByPhone)
        disconnect(m_contactsByPhone, nullptr, m_provider.data(), nullptr);
    m_provider = provider;
    if (!provider)
        return;
    connect(provider.data(), &vpbx::IAddressBookProvider::contactsChanged, this,
        &ExternalPhoneBook::RestartSearchTimer);
    connect(provider.data(), &vpbx::IAddressBookProvider::contactsByPhones, this,
        &ExternalPhoneBook::OnGetContactsByPhones);
    ForwardAnswersToProvider();
}

void ExternalPhoneBook::SetExternalAddressBook(const IExternalAddressBookPtr &book)
{
    if (m_externalBook)
        m_externalBook->disconnect(this);
    m_externalBook = book;
    if (!book)
        return;
    // Emitted while the external book still returns its old list; contactsChanged then reports the
    // new one, so listeners see a full replacement.
    connect(book.data(), &IExternalAddressBook::contactsAboutToBeChanged, this,
        [this] { emit contactsRemoved(GetContacts()); });
    connect(book.data(), &IExternalAddressBook::contactsChanged, this,
        [this] { emit contactsAdded(GetContacts()); });
}

QStringList ExternalPhoneBook::UnsentNumbers() const
{
    // Works on a copy because subtract changes the set it is called on. With 101 and 102 pending
    // and 101 searched, only 102 is returned. Pending numbers are never removed, so taking one out
    // of the searched set makes it unsent again.
    return QSet<QString>(m_pendingNumbers).subtract(m_searchedNumbers).values();
}

IContactList ExternalPhoneBook::RequestContacts(const QString &number, const QString &callId)
{
    m_callId = callId;
    return RequestContactsForNumbers({ number });
}

IContactList ExternalPhoneBook::RequestContactsForNumbers(const QStringList &numbers)
{
    bool accepted = false;
    for (const auto &number : numbers) {
        if (number.isEmpty())
            continue;
        QString user;
        QString domain;
        // Parsing only decides whether the kind can be searched; the number is queued exactly as
        // it was given.
        ParseSipAddress(number, user, domain);
        const int kind = DetectNumberKind(user, domain);
        if (kind != Phone && kind != Sip)
            continue;
        m_pendingNumbers.insert(number);
        accepted = true;
    }
    if (accepted)
        RestartSearchTimer();
    return {};
}

void ExternalPhoneBook::SearchAll()
{
    // Returning here loses nothing, since the numbers stay pending for a later call.
    if (!m_externalBook || !m_externalBook->CanView() || !m_online)
        return;
    const QStringList unsent = UnsentNumbers();
    if (unsent.isEmpty())
        return;
    // Without a partner to search through, another attempt follows after the delay, and nothing
    // has been marked as searched yet.
    if (!m_provider || !m_contactsByPhone) {
        RestartSearchTimer();
        return;
    }
    // Marked before Find, so that a number reported as dropped during that call is unmarked
    // afterwards and not the other way round.
    for (const auto &number : unsent)
        m_searchedNumbers.insert(number);
    // The exchange empties the stored call id, so it accompanies one search and not the ones after
    // it.
    m_contactsByPhone->Find(unsent, std::exchange(m_callId, QString()));
}

void ExternalPhoneBook::OnGetContactsByPhones(const vpbx::PhoneContactsMap &map)
{
    // Also marks numbers this book never sent: once an answer for 101 has come through the
    // provider, a later request for 101 starts no search.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        m_searchedNumbers.insert(it.key());
}

void ExternalPhoneBook::RestartSearchTimer()
{
    // Starting a running timer begins the delay again: requests at 0 and 1500 ms lead to one
    // search at 3500 ms.
    m_searchTimer.start();
}

IContactList ExternalPhoneBook::GetContacts() const
{
    return m_externalBook ? m_externalBook->GetAllKnownContacts() : IContactList();
}

int ExternalPhoneBook::GetType() const
{
    return ExternalPhoneBookType;
}

} // namespace ks::addressbook
