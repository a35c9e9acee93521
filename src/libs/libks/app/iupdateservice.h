#pragma once

#include <QtCore/QObject>

#include "libks/libks_export.h"

namespace ks::app {

/// The client's update service as the hub drives it.
class LIBKS_EXPORT IUpdateService : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IUpdateService() override;

    /// Looks for an update that was already downloaded; emits localUpdateNotAvailable when
    /// there is none, at once.
    virtual void CheckAutoUpdate() = 0;
    /// A check the user asked for.
    virtual void CheckUpdate() = 0;

signals:
    void localUpdateNotAvailable();
};

} // namespace ks::app
