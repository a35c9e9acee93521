#pragma once

#include "settings/config/configsection.h"

#include <settings/kssettings_export.h>

/// The "features" section: feature switches the user may change.
class KSSETTINGS_EXPORT FeatureConfig : public ConfigSection
{
    Q_OBJECT
    Q_PROPERTY(bool cti READ cti NOTIFY ctiChanged USER true)
    Q_PROPERTY(ChatVersion chatVersion READ chatVersion NOTIFY chatVersionChanged USER true)

public:
    enum ChatVersion { Qml = 0, Widgets = 1 };
    Q_ENUM(ChatVersion)

    explicit FeatureConfig(QObject *parent = nullptr);

    bool cti() const;
    ChatVersion chatVersion() const;
    /// "qml" (exactly) gives Qml; any other text gives Widgets.
    static ChatVersion chatVersionFromText(const QString &text);

signals:
    void ctiChanged(bool cti);
    void chatVersionChanged(FeatureConfig::ChatVersion chatVersion);
};
