#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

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

    /// Where the notices for the user go (an information with its title, an error); the hub
    /// hands them over once it has its notice manager, which comes after this service.
    virtual void SetNotices(std::function<void(const QString &title, const QString &text)>,
        std::function<void(const QString &text)>)
    {
    }

signals:
    void localUpdateNotAvailable();
};

} // namespace ks::app
