#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include "libks/libks_export.h"

namespace ks::app {

/// The client's usage-event service as the hub uses it.
class LIBKS_EXPORT ITrackerService : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ITrackerService() override;

    virtual void SendEvent(
        const QString &category, const QString &action, const QString &label = QString()) = 0;

public slots:
    virtual void OnLogin() = 0;
    virtual void OnLogout() = 0;
    virtual void OnQuit() = 0;

signals:
    void finished();
};

} // namespace ks::app
