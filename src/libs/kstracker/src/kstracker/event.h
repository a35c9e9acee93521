#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include "kstracker/kstracker_export.h"

namespace ks::tracker {

/// One analytics event, stamped with the time it was made.
struct KSTRACKER_EXPORT Event
{
    Event(const QString &category, const QString &action, const QString &label = {},
        const QVariant &value = {}, const QMap<QString, QVariant> &params = {});
    Event(const Event &other);
    Event(Event &&other) noexcept;
    Event &operator=(const Event &other);
    Event &operator=(Event &&other) noexcept;
    ~Event();

    QString category;
    QString action;
    QString label;
    QVariant value;
    QMap<QString, QVariant> params;
    QDateTime time; // UTC
};

} // namespace ks::tracker
