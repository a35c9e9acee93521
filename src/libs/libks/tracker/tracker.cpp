/*
 * Routes the free functions to one Implementer, which either passes a message to the bound service
 * or keeps it in a bounded queue. Bind delivers the queues and empties them. Statistics records
 * bypass the queues, so they need a bound service at the time of the call.
 */
#include "libks/tracker/tracker.h"

#include <QtCore/QJsonObject>

#include "common/logger/logger.h"
#include "libks/app/iloginservice.h"
#include "libks/tracker/implementer.h"

KS_LOG_CATEGORY("libks.tracker");

namespace ks::tracker {

namespace {

QString TrackerFrontEventName(const QString &category, const QString &action)
{
    return category.isEmpty() ? action : QStringLiteral("%1_%2").arg(category, action);
}

} // namespace

Implementer &Implementer::Instance()
{
    // Created at the first call, so it exists however early a message is sent.
    static Implementer instance;
    return instance;
}

void Implementer::Bind(ITrackerService *service, app::ILoginService *login)
{
    // Set for a null service too: from here on a missing service is an error, not a state to wait
    // out.
    m_initialized = true;
    m_service = service;
    m_login = login;
    if (m_service)
        m_service->PushMessages(m_events, m_screenViews);
    else
        LOG_ERROR() << "Invalidate type of tracker service";
    ClearQueues();
}

bool Implementer::IsValid() const
{
    // The QPointer turns null when the service is destroyed. The flag then tells "not bound yet",
    // which is silent, from "already gone", which is logged.
    if (m_service)
        return true;
    if (!m_initialized)
        return false;
    LOG_ERROR() << "Using of the Tracker Service after a finished";
    return false;
}

void Implementer::SendEvent(const QString &category, const QString &action, const QString &label,
    const QVariant &value, const QMap<QString, QVariant> &params)
{
    const Event event(category, action, label, value, params);
    LOG_DEBUG()
        << QStringLiteral("Push tracker event [%1]").arg(TrackerFrontEventName(category, action));
    if (IsValid()) {
        m_service->PushEvent(event);
        return;
    }
    // Reached before Bind and also after the bound service has gone; either way the event waits
    // for the next Bind. With 200 waiting, the new event is dropped and the oldest are kept.
    if (m_events.size() >= kQueueLimit) {
        LOG_ERROR() << "Tracker message queue is overflowing";
        return;
    }
    m_events.append(event);
}

void Implementer::SendScreenView(const QString &name, const QMap<QString, QVariant> &params)
{
    const ScreenView screenView(name, params);
    LOG_DEBUG() << QStringLiteral("Push tracker screenview [%1]").arg(name);
    if (IsValid()) {
        m_service->PushScreenView(screenView);
        return;
    }
    // The limit counts screen views alone, so a full event queue does not block them.
    if (m_screenViews.size() >= kQueueLimit) {
        LOG_ERROR() << "Tracker message queue is overflowing";
        return;
    }
    m_screenViews.append(screenView);
}

QString Implementer::Account() const
{
    return m_login ? m_login->CurrentAccount() : QString();
}

void Implementer::SetValue(const QString &key, const QVariant &value)
{
    // A variant holding an empty string is not null and is stored, unlike in
    // ITrackerService::SetCommonParameter.
    if (value.isNull())
        m_values.remove(key);
    else
        m_values.insert(key, value);
}

void Implementer::ClearQueues()
{
    m_events.clear();
    m_screenViews.clear();
}

void SendEvent(const QString &category, const QString &action, const QString &label)
{
    Implementer::Instance().SendEvent(category, action, label, QVariant(), {});
}

void SendEvent(const QString &category, const QString &action, const QString &label,
    const QVariant &value, const QMap<QString, QVariant> &params)
{
    Implementer::Instance().SendEvent(category, action, label, value, params);
}

void SendScreenView(const QString &name, const QMap<QString, QVariant> &params)
{
    Implementer::Instance().SendScreenView(name, params);
}

void PushStat(const QString &type, const QJsonObject &data, bool flush)
{
    if (ITrackerService *service = Implementer::Instance().Service())
        service->PushStat(type, data, flush);
}

void SendError(const QString &error)
{
    const Implementer &front = Implementer::Instance();
    ITrackerService *service = front.Service();
    const QString account = front.Account();
    // Checked before the service, so a missing account is logged even when nothing is bound; a
    // missing service with a known account drops the error silently.
    if (account.isEmpty()) {
        LOG_WARN() << "Tracker: skip error " << error << " account is empty!";
        return;
    }
    if (!service)
        return;
    service->PushStat(QStringLiteral("error"),
        QJsonObject { { QStringLiteral("value_account"), account },
            { QStringLiteral("value_error"), error } },
        false);
}

} // namespace ks::tracker
