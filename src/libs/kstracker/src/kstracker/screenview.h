#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include "kstracker/kstracker_export.h"

namespace ks::tracker {

/// One screen the user opened, stamped with the time it was made.
struct KSTRACKER_EXPORT ScreenView
{
    explicit ScreenView(const QString &name, const QMap<QString, QVariant> &params = {});
    ScreenView(const ScreenView &other);
    ScreenView(ScreenView &&other) noexcept;
    ScreenView &operator=(const ScreenView &other);
    ScreenView &operator=(ScreenView &&other) noexcept;
    ~ScreenView();

    QString name;
    QMap<QString, QVariant> params;
    QDateTime time; // UTC
};

} // namespace ks::tracker
