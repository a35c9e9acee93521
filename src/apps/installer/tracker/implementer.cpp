/*
 * Builds the installer's AppMetrica tracker once, in the constructor, and passes events on to it.
 * The tracker exists only when there is an API key and the factory returns an object, so
 * SendEvent() tests m_tracker on each call and drops the event otherwise.
 */
#include "tracker/implementer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSysInfo>

#include "common/logger/logger.h"
#include "core/product.h"
#include "ksdiagnost/isysteminfo.h"
#include "kstracker/itracker.h"
#include "kstrackerhost/trackerhost.h"

KS_LOG_CATEGORY("installer.tracker")

namespace ks::tracker {

Implementer::Implementer(QNetworkAccessManager *manager, AppSettings *settings,
    const QString &apiKey, const trackerhost::ServiceEndpoint &endpoint,
    const QSharedPointer<diagnost::ISystemInfo> &systemInfo)
{
    if (apiKey.isEmpty()) {
        LOG_WARN() << "Skip AppMetrica installer tracker creation: api key is empty";
        return;
    }
    // The factory may return null even with a key, and then the constructor stops with m_tracker
    // unset, the same state as without a key.
    m_tracker = trackerhost::CreateTracker(manager,
        trackerhost::MakeConfig(apiKey, QStringLiteral("com.kavrotele.ksolvek.desktop"), endpoint),
        settings);
    if (!m_tracker)
        return;
    m_tracker->SetSystemInfo(
        QCoreApplication::instance() ? QCoreApplication::applicationName() : QString(),
        installer::product::Version(), QSysInfo::productType(), QSysInfo::productVersion(),
        QSysInfo::currentCpuArchitecture());
    // Both strings are filled by GetComputerInfo(); when it reports failure, no device information
    // is set on the tracker.
    QString model;
    QString manufacturer;
    if (systemInfo && systemInfo->GetComputerInfo(model, manufacturer))
        m_tracker->SetDeviceInfo(model, manufacturer);
}

Implementer::~Implementer() = default;

void Implementer::SendEvent(const QString &category, const QString &action, const QString &label,
    const QVariant &value, const QMap<QString, QVariant> &parameters)
{
    if (!m_tracker) {
        LOG_DEBUG() << "Drop installer event before tracker initialization" << category << action;
        return;
    }
    m_tracker->SendEvent(Event(category, action, label, value, parameters));
}

} // namespace ks::tracker
