/*
 * Follows one text message from creation to its end, driven by the send result, the account's
 * delivery reports and a single timer. An outgoing message starts as Sending and ends through
 * SetCode, OnDeliveryStatus or OnWaitTimeout, whichever comes first; an incoming one only waits
 * for the timer to emit finished. What the timer fires depends on the phase, so code that ends a
 * message must also stop or rewire it.
 */
#include "phone/sms/sms.h"

#include <QtCore/QUuid>

#include "common/contact/icontactcontext.h"
#include "common/logger/logger.h"
#include "phone/account/iaccount.h"
#include "phone/timings.h"

KS_LOG_CATEGORY("ksphone.sms")

namespace ks::phone::sms {

ISMSPtr SMS::Create(QObject *account, int direction, const QString &number, const QString &text)
{
    return ISMSPtr(new SMS(account, direction, number, text));
}

SMS::SMS(QObject *account, int direction, const QString &number, const QString &text)
    : m_account(account)
    , m_id(QUuid::createUuid().toString())
    , m_contact(common::contact::CreateInstance(number, QString()))
    , m_direction(direction)
    , m_text(text)
    , m_state(direction == 1 ? Received : Sending)
    , m_creationTime(QDateTime::currentDateTime())
{
    m_timer.setSingleShot(true);
    // With an account that is null or no IAccount there are no reports, and an outgoing message
    // can end only by SetCode or the wait timer.
    if (auto *owner = qobject_cast<IAccount *>(account)) {
        // Queued: a report emitted inside the send call arrives after the phone announced us.
        connect(owner, &IAccount::smsDeliveryStatus, this, &SMS::OnDeliveryStatus,
            Qt::QueuedConnection);
    }
    if (m_direction == 1) {
        connect(&m_timer, &QTimer::timeout, this, &SMS::finished);
        m_timer.start(CurrentTimings().smsIncomingEnd);
    } else {
        connect(&m_timer, &QTimer::timeout, this, &SMS::OnWaitTimeout);
        m_timer.start(std::chrono::milliseconds(CurrentTimings().smsWait));
    }
}

SMS::~SMS() = default;

QString SMS::GetID() const
{
    return m_id;
}

ContactContextPtr SMS::GetContactContext() const
{
    return m_contact;
}

int SMS::GetDirection() const
{
    return m_direction;
}

QString SMS::GetText() const
{
    return m_text;
}

int SMS::GetState() const
{
    return m_state;
}

QString SMS::GetStatusText() const
{
    return m_statusText;
}

int SMS::GetCode() const
{
    return m_code;
}

QDateTime SMS::GetCreationTime() const
{
    return m_creationTime;
}

QDateTime SMS::GetFinishTime() const
{
    return m_finishTime;
}

void SMS::ReplaceContact(ContactContextPtr contact)
{
    // Passing the contact already held is rejected too, so changed is emitted only for a real
    // replacement.
    if (!contact || contact == m_contact) {
        LOG_ERROR() << "ReplaceContact(): bad contact!";
        return;
    }
    m_contact = std::move(contact);
    emit changed();
}

void SMS::SetCode(int code)
{
    if (code == m_code)
        return;
    m_code = code;
    // A nonzero code ends only an outgoing message still in Sending; otherwise it is just stored,
    // without a signal.
    if (code == 0 || m_direction == 1 || m_state != Sending)
        return;
    m_timer.stop();
    // The timer was wired to OnWaitTimeout; left connected, its next shot would turn SendFailed
    // into TimedOut.
    m_timer.disconnect(this);
    connect(&m_timer, &QTimer::timeout, this, &SMS::finished);
    m_timer.start(CurrentTimings().smsSendFailedEnd);
    m_state = SendFailed;
    m_statusText = QStringLiteral("Send failed");
    m_finishTime = QDateTime::currentDateTime();
    emit changed();
}

bool SMS::IsFinal() const
{
    return m_state == Delivered || m_state == TimedOut || m_state == Failed ||
        m_state == SendFailed;
}

void SMS::OnDeliveryStatus(const QString &smsId, const QString &, int code, const QString &status)
{
    if (smsId != m_id || m_direction == 1)
        return;
    if (IsFinal()) {
        // Too late: the message has already ended and announced it.
        LOG_INFO() << "OnDeliveryStatus(): late report ignored, code=" << code << ".";
        return;
    }
    LOG_INFO() << "OnDeliveryStatus(): code=" << code << ", status='" << status << "'.";
    m_statusText = status;
    m_code = code;
    // 202 is not final, so the wait timer keeps running from creation. For example, 202 gives
    // Accepted and a following 200 gives Delivered, while 404 gives Failed.
    if (code == 202) {
        m_state = Accepted;
        emit changed();
        return;
    }
    Finish(code == 200 ? Delivered : Failed);
}

void SMS::OnWaitTimeout()
{
    LOG_WARN() << "Wait timeout!";
    m_statusText = QStringLiteral("Wait Timeout");
    m_code = 408;
    Finish(TimedOut);
}

// State and time are set before the signals, so directly connected slots read the final values.
void SMS::Finish(int state)
{
    m_timer.stop();
    m_state = state;
    m_finishTime = QDateTime::currentDateTime();
    emit changed();
    emit finished();
}

} // namespace ks::phone::sms
