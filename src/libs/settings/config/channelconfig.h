#pragma once

#include <QtCore/QUrl>
#include <QtCore/QVariantMap>

#include "settings/config/configsection.h"

#include <settings/kssettings_export.h>

/// The "channels" section: the release channels, the current one and its update address,
/// resolved again after every file applied to the section.
class KSSETTINGS_EXPORT ChannelConfig : public ConfigSection
{
    Q_OBJECT
    Q_PROPERTY(QString current READ current NOTIFY currentChannelChanged USER true)
    Q_PROPERTY(QVariantMap predefined READ predefined NOTIFY predefinedChanged)
    Q_PROPERTY(QVariantMap custom READ custom NOTIFY customChanged USER true)
    Q_PROPERTY(QUrl updateUrl READ updateUrl NOTIFY updateUrlChanged STORED false)

public:
    explicit ChannelConfig(QObject *parent = nullptr);

    QString current() const;
    /// Channel name to channel map; a channel's meaningful key is "updateUrl".
    QVariantMap predefined() const;
    QVariantMap custom() const;
    QUrl updateUrl() const;

signals:
    void currentChannelChanged(const QString &current);
    void predefinedChanged(const QVariantMap &predefined);
    void customChanged(const QVariantMap &custom);
    void updateUrlChanged(const QUrl &updateUrl);

private slots:
    void setUpdateUrl(const QUrl &url);
    /// Resolves the current channel's address; falls back to the predefined production one.
    void valuesApplied() override;

private:
    QUrl m_updateUrl;
};
