#pragma once

#include <QtCore/QMap>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include "kstrackerhost/serviceendpoint.h"

class AppSettings;
class QNetworkAccessManager;

namespace ks::diagnost {
class ISystemInfo;
}

namespace ks::tracker {

class ITracker;

/// The installer's analytics back end: owns the tracker made from the build's key and the
/// state kept in the global settings. Without a key there is no tracker and events drop.
class Implementer
{
public:
    /// systemInfo may be null (no device information).
    Implementer(QNetworkAccessManager *manager, AppSettings *settings, const QString &apiKey,
        const trackerhost::ServiceEndpoint &endpoint,
        const QSharedPointer<diagnost::ISystemInfo> &systemInfo);
    ~Implementer();

    QSharedPointer<ITracker> Tracker() const { return m_tracker; }
    void SendEvent(const QString &category, const QString &action, const QString &label = {},
        const QVariant &value = {}, const QMap<QString, QVariant> &parameters = {});

private:
    QSharedPointer<ITracker> m_tracker;
};

} // namespace ks::tracker
