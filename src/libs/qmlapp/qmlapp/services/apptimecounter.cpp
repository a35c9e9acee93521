/*
 * Active time is summed from stretches that refresh() opens and closes, and report() hands the sum
 * to the tracker and starts again from zero. A zero m_activeSince means that no stretch is open.
 */
#include "qmlapp/services/apptimecounter.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonObject>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>

#include "libks/tracker/itrackerservice.h"

AppTimeCounter::AppTimeCounter(Environment environment, QObject *parent)
    : QObject(parent)
    , m_environment(std::move(environment))
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(ReportIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &AppTimeCounter::report);
    m_timer->start();
}

qint64 AppTimeCounter::now() const
{
    return m_environment.now ? m_environment.now() : QDateTime::currentMSecsSinceEpoch();
}

void AppTimeCounter::refresh(bool activeApp)
{
    if (activeApp) {
        m_activeSince = now();
        return;
    }
    // Active at 1000 and inactive at 4500 adds 3500 ms; a second inactive call finds m_activeSince
    // at 0 and adds nothing.
    if (m_activeSince != 0) {
        m_accumulated += now() - m_activeSince;
        m_activeSince = 0;
    }
}

void AppTimeCounter::onApplicationAboutToExit()
{
    report();
}

void AppTimeCounter::report()
{
    if (m_accumulated == 0)
        return;
    if (m_environment.tracker)
        m_environment.tracker->PushStat(QStringLiteral("appUsage"),
            QJsonObject { { QStringLiteral("value"), m_accumulated } }, false);
    // The total is cleared even without a tracker, so time counted then is dropped and not sent
    // later.
    m_accumulated = 0;
    const bool active = m_environment.applicationActive
        ? m_environment.applicationActive()
        : QGuiApplication::applicationState() == Qt::ApplicationActive;
    m_activeSince = active ? now() : 0;
}
