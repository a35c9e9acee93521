#pragma once

#include "kschat/kschat_export.h"

#include <QtCore/QJsonObject>
#include <QtCore/QObject>

namespace ks::chat {

/// Look-up of organisations that own a phone number.
class KSCHAT_EXPORT IYellowPages : public QObject
{
    Q_OBJECT

public:
    ~IYellowPages() override = default;

    /// Answered later by found or notFound; force skips the local cache.
    virtual void Find(const QString &number, bool force = false) = 0;

signals:
    void found(const QString &number, const QJsonObject &info);
    void notFound(const QString &number);
};

} // namespace ks::chat
