#pragma once

#include "settings/config/configsection.h"

#include <settings/kssettings_export.h>

/// The "debug" section; only the program's own file sets it.
class KSSETTINGS_EXPORT DebugConfig : public ConfigSection
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)

public:
    explicit DebugConfig(QObject *parent = nullptr);

    bool enabled() const;

signals:
    void enabledChanged(bool enabled);
};
