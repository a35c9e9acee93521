#include "settings/config/channelconfig.h"

namespace {
const QString kUpdateUrl = QStringLiteral("updateUrl");
}

ChannelConfig::ChannelConfig(QObject *parent)
    : ConfigSection(parent)
{
}

QString ChannelConfig::current() const
{
    return value(QStringLiteral("current")).toString();
}

QVariantMap ChannelConfig::predefined() const
{
    return value(QStringLiteral("predefined")).toMap();
}

QVariantMap ChannelConfig::custom() const
{
    return value(QStringLiteral("custom")).toMap();
}

QUrl ChannelConfig::updateUrl() const
{
    return m_updateUrl;
}

void ChannelConfig::setUpdateUrl(const QUrl &url)
{
    if (url == m_updateUrl)
        return;
    m_updateUrl = url;
    emit updateUrlChanged(m_updateUrl);
}

void ChannelConfig::valuesApplied()
{
    const QVariantMap predefinedChannels = predefined();
    QVariantMap channels = predefinedChannels;
    const QVariantMap customChannels = custom();
    for (auto it = customChannels.constBegin(); it != customChannels.constEnd(); ++it)
        channels.insert(it.key(), it.value());

    const QVariant address = channels.value(current()).toMap().value(kUpdateUrl);
    if (address.isValid()) {
        setUpdateUrl(QUrl(address.toString()));
        return;
    }
    const QVariantMap production = predefinedChannels.value(QStringLiteral("production")).toMap();
    setUpdateUrl(QUrl(production.value(kUpdateUrl).toString()));
}
