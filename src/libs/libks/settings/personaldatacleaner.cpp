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

void PersonalDataCleaner::jobFinished(bool &flag, bool cleaned)
{
    if (cleaned)
        flag = false;
    else
        m_failed = true;
    m_running = qMax(0, m_running - 1);
    m_finished = m_running == 0;
    emit changed();
}

void PersonalDataCleaner::clean()
{
    if (!m_services.chatRegistered || !m_services.chatRegistered()) {
        m_failed = true;
        emit changed();
        return;
    }
    const bool messages = m_cleanMessages;
    const bool calls = m_cleanCallLog;
    const bool contacts = m_cleanContacts;
    if (!messages && !calls && !contacts)
        return;
    // Every job is counted before any starts, so that one finishing at once does not
    // report the whole cleaning finished too early.
    m_running = int(messages) + int(calls) + int(contacts);
    m_finished = false;
    m_failed = false;
    emit changed();
    if (messages) {
        const auto session = m_services.session ? m_services.session() : nullptr;
        if (session) {
            disconnect(session.data(), nullptr, this, nullptr);
            connect(session.data(), &ks::chat::ISession::cleanMessagesHistoryFinished, this,
                &PersonalDataCleaner::OnCleanMessagesFinished);
            session->CleanMessagesHistory();
        } else {
            jobFinished(m_cleanMessages, true);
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
            jobFinished(m_cleanCallLog, true);
        }
    }
    if (contacts) {
        ks::addressbook::IAddressBook *book =
            m_services.personalContacts ? m_services.personalContacts() : nullptr;
        if (book) {
            disconnect(book, nullptr, this, nullptr);
            connect(book, &ks::addressbook::IAddressBook::cleanContactsFinished, this,
                &PersonalDataCleaner::OnCleanContactsFinished);
            if (!book->RemoveContacts()) {
                disconnect(book, nullptr, this, nullptr);
                jobFinished(m_cleanContacts, false);
            }
        } else {
            jobFinished(m_cleanContacts, true);
        }
    }
}

void PersonalDataCleaner::OnCleanMessagesFinished(bool cleaned)
{
    // Only the end of the job asked for counts: a later cleaning by someone else does not.
    disconnect(sender(), nullptr, this, nullptr);
    jobFinished(m_cleanMessages, cleaned);
}

void PersonalDataCleaner::OnCleanCallLogFinished(bool cleaned)
{
    // Only the end of the job asked for counts: a later cleaning by someone else does not.
    disconnect(sender(), nullptr, this, nullptr);
    jobFinished(m_cleanCallLog, cleaned);
}

void PersonalDataCleaner::OnCleanContactsFinished(bool cleaned)
{
    // Only the end of the job asked for counts: a later cleaning by someone else does not.
    disconnect(sender(), nullptr, this, nullptr);
    jobFinished(m_cleanContacts, cleaned);
}

} // namespace ks::settings
