/*
 * Sends phone numbers to the chat session in batches and turns each JSON answer into lists of
 * contacts per number. Find queues the numbers and sends one batch; OnResponse publishes the
 * result and then sends the next, so the answers drive the queue. Without a session nothing is
 * connected and batches are reported as dropped.
 */
#include "libks/addressbook/contactsbyphone.h"

#include <QtCore/QJsonArray>

#include "common/logger/logger.h"
#include "kschat/isession.h"
#include "vpbx/addressbook/contact.h"

KS_LOG_CATEGORY("libks.contactsbyphone");

namespace ks::addressbook {

ContactsByPhone::ContactsByPhone(const QSharedPointer<chat::ISession> &session, QObject *parent)
    : QObject(parent)
    , m_session(session)
{
    if (m_session) {
        connect(m_session.data(), &chat::ISession::contactsByPhoneFound, this,
            &ContactsByPhone::OnResponse);
    }
}

ContactsByPhone::~ContactsByPhone() = default;

QStringList ContactsByPhone::PendingNumbers() const
{
    return m_pendingNumbers;
}

void ContactsByPhone::Find(const QStringList &numbers, const QString &callId)
{
    // From an empty queue, 250 numbers go out as 100 at once, then 100 and 50 as answers arrive.
    m_pendingNumbers += numbers;
    SendNext(callId);
}

void ContactsByPhone::SendNext(const QString &callId)
{
    const qsizetype count = std::min<qsizetype>(kBatchSize, m_pendingNumbers.size());
    if (count == 0)
        return;
    const QStringList batch = m_pendingNumbers.mid(0, count);
    m_pendingNumbers.remove(0, count);
    Search(batch, callId);
}

void ContactsByPhone::Search(const QStringList &numbers, const QString &callId)
{
    LOG_DEBUG() << "Search";
    // The batch has already left the queue, so a missing, offline or refusing session means these
    // numbers are reported, not retried.
    if (m_session && m_session->IsOnline() && m_session->FindContactsByPhones(numbers, callId))
        return;
    LOG_ERROR() << "Currently is offline!";
    emit numbersDropped(numbers);
}

void ContactsByPhone::OnResponse(const QJsonObject &object)
{
    vpbx::PhoneContactsMap map;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        vpbx::ContactList contacts;
        for (const QJsonValue &value : it.value().toArray()) {
            const QJsonObject contact = value.toObject();
            if (contact.isEmpty())
                continue;
            if (const auto made = vpbx::addressbook::createContact(
                    contact.value(QStringLiteral("source_id")).toObject(), contact))
                contacts.append(made);
        }
        // A number without usable contacts still gets an entry, with an empty list.
        map.insert(it.key(), contacts);
    }
    emit getContactsByPhones(map);
    SendNext({});
}

} // namespace ks::addressbook
