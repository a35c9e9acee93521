/*
 * Count raises the stored counter and leaves the write to Commit, which the single-shot timer or
 * the destructor calls. The running timer is the only mark that counts are waiting.
 */
#include "libks/tracker/helper/milestonecounters.h"

#include <QtCore/QTimer>

#include "settings/appsettings/appsettings.h"

namespace ks::tracker::helper {

MilestoneCounters::MilestoneCounters(AppSettings *settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_commitTimer(new QTimer(this))
{
    m_commitTimer->setSingleShot(true);
    m_commitTimer->setInterval(kCommitDelayMs);
    connect(m_commitTimer, &QTimer::timeout, this, &MilestoneCounters::Commit);
}

MilestoneCounters::~MilestoneCounters()
{
    if (m_commitTimer->isActive())
        Commit();
}

bool MilestoneCounters::Count(AnalyticsSettings::Analytics kind, int threshold)
{
    if (!m_settings || !m_settings->analytics())
        return false;
    const bool reached = m_settings->analytics()->incrementAndCheck(kind, threshold);
    // A running timer is not restarted: counts at 0, 400 and 900 ms share the write due at 1000
    // ms, and a steady stream cannot put it off.
    if (!m_commitTimer->isActive())
        m_commitTimer->start();
    return reached;
}

void MilestoneCounters::Commit()
{
    m_commitTimer->stop();
    if (m_settings)
        m_settings->commitSection(AppSettings::Analytics);
}

} // namespace ks::tracker::helper
