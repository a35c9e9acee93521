#pragma once

#include "settings/config/configsection.h"

/// The "debug" section; only the program's own file sets it.
class DebugConfig : public ConfigSection
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)

public:
    explicit DebugConfig(QObject *parent = nullptr);

    bool enabled() const;

signals:
    void enabledChanged(bool enabled);
};
