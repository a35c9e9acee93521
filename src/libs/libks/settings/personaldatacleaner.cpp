#include "libks/settings/personaldatacleaner.h"

#include "kschat/irecentcalls.h"
#include "kschat/isession.h"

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
            connect(session.data(), SIGNAL(cleanMessagesHistoryFinished()), this,
                SLOT(OnCleanMessagesFinished()));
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
            connect(recent.data(), SIGNAL(cleanCallsHistoryFinished()), this,
                SLOT(OnCleanCallLogFinished()));
            recent->CleanCallsHistory();
        } else {
            m_cleanCallLog = false;
            updateFinished();
        }
    }
    if (contacts) {
        QObject *book = m_services.personalContacts ? m_services.personalContacts() : nullptr;
        if (book) {
            disconnect(book, nullptr, this, nullptr);
            connect(book, SIGNAL(cleanContactsFinished()), this, SLOT(OnCleanContactsFinished()));
            QMetaObject::invokeMethod(book, "RemoveContacts");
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
