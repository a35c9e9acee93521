#include "libks/settings/personaldatacleaner.h"

#include "kschat/irecentcalls.h"
#include "kschat/isession.h"
#include "libks/addressbook/iaddressbook.h"

namespace ks::settings {

PersonalDataCleaner::PersonalDataCleaner(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
}

PersonalDataCleaner::~PersonalDataCleaner() = default;

void PersonalDataCleaner::setCleanMessages(bool on)
{
    if (on == m_cleanMessages)
        return;
    m_cleanMessages = on;
    emit changed();
}

void PersonalDataCleaner::setCleanCallLog(bool on)
{
    if (on == m_cleanCallLog)
        return;
    m_cleanCallLog = on;
    emit changed();
}

void PersonalDataCleaner::setCleanContacts(bool on)
{
    if (on == m_cleanContacts)
        return;
    m_cleanContacts = on;
    emit changed();
}

void PersonalDataCleaner::updateFinished()
{
    m_finished = !m_cleanMessages && !m_cleanCallLog && !m_cleanContacts;
    emit changed();
}

void PersonalDataCleaner::clean()
{
    if (!m_services.chatRegistered || !m_services.chatRegistered())
        return;
    m_finished = false;
    emit changed();
    // Each job is asked for only after every flag is known, so that a job finishing at
    // once does not report the whole cleaning finished too early.
    const bool messages = m_cleanMessages;
    const bool calls = m_cleanCallLog;
    const bool contacts = m_cleanContacts;
    if (messages) {
        const auto session = m_services.session ? m_services.session() : nullptr;
        if (session) {
            disconnect(session.data(), nullptr, this, nullptr);
            connect(session.data(), &ks::chat::ISession::cleanMessagesHistoryFinished, this,
                &PersonalDataCleaner::OnCleanMessagesFinished);
            session->CleanMessagesHistory();
        } else {
            m_cleanMessages = false;
            updateFinished();
        }
    }
    if (calls) {
        const auto recent = m_services.recentCalls ? m_services.recentCalls() : nullptr;
        if (recent) {
            disconnect(recent.data(), nullptr, this, nullptr);
            connect(recent.data(), &ks::chat::IRecentCalls::cleanCallsHistoryFinished, this,
                &PersonalDataCleaner::OnCleanCallLogFinished);
            recent->CleanCallsHistory();
        } else {
            m_cleanCallLog = false;
            updateFinished();
        }
    }
    if (contacts) {
        ks::addressbook::IAddressBook *book =
            m_services.personalContacts ? m_services.personalContacts() : nullptr;
        if (book) {
            disconnect(book, nullptr, this, nullptr);
            connect(book, &ks::addressbook::IAddressBook::cleanContactsFinished, this,
                &PersonalDataCleaner::OnCleanContactsFinished);
            book->RemoveContacts();
        } else {
            m_cleanContacts = false;
            updateFinished();
        }
    }
    if (!messages && !calls && !contacts)
        updateFinished();
}

void PersonalDataCleaner::OnCleanMessagesFinished()
{
    m_cleanMessages = false;
    updateFinished();
}

void PersonalDataCleaner::OnCleanCallLogFinished()
{
    m_cleanCallLog = false;
    updateFinished();
}

void PersonalDataCleaner::OnCleanContactsFinished()
{
    m_cleanContacts = false;
    updateFinished();
}

} // namespace ks::settings
