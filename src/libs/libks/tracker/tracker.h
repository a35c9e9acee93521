#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include "libks/libks_export.h"

// The client's one front for usage analytics. Callable from anywhere on the GUI thread, also
// before the service hub exists: records wait (at most 200 of each kind) until the hub's
// tracker service is there and are then handed over in order.
namespace ks::tracker {

LIBKS_EXPORT void SendEvent(const QString &category, const QString &action, const QString &label);
LIBKS_EXPORT void SendEvent(const QString &category, const QString &action, const QString &label,
    const QVariant &value, const QMap<QString, QVariant> &params);
LIBKS_EXPORT void SendScreenView(const QString &name, const QMap<QString, QVariant> &params);
/// One statistics record through the bound tracker service; dropped while none is bound.
LIBKS_EXPORT void PushStat(const QString &type, const QJsonObject &data, bool flush);
/// The "error" statistics record of the signed-in account; nothing without an account.
LIBKS_EXPORT void SendError(const QString &error);

} // namespace ks::tracker
