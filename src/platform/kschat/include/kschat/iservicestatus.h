#pragma once

#include "kschat/kschat_export.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>

namespace ks::chat {

/// Status of the service's optional services ("call_recording", ...): 0 unknown,
/// 1 available, 2 disabled, 3 not paid.
class KSCHAT_EXPORT IServiceStatus : public QObject
{
    Q_OBJECT

public:
    ~IServiceStatus() override = default;

    virtual int GetStatus(const QString &service) const = 0;
    virtual QStringList GetServices() const = 0;

signals:
    void changed();
};

} // namespace ks::chat
