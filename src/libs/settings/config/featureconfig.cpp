#include "settings/config/featureconfig.h"

namespace {

// Lets the notify signal of a loaded text carry the same value as the getter; Qt's own
// text-to-enum conversion knows only the exact key names and would fail on "widgets".
void registerChatVersionConversion()
{
    // The program and libks each carry a copy of this library, and with it of this flag:
    // the second copy must not register again (Qt warns of a duplicate).
    static const bool registered =
        QMetaType::hasRegisteredConverterFunction<QString, FeatureConfig::ChatVersion>() ||
        QMetaType::registerConverter<QString, FeatureConfig::ChatVersion>(
            &FeatureConfig::chatVersionFromText);
    Q_UNUSED(registered)
}

} // namespace

FeatureConfig::FeatureConfig(QObject *parent)
    : ConfigSection(parent)
{
    registerChatVersionConversion();
}

bool FeatureConfig::cti() const
{
    return value(QStringLiteral("cti"), false).toBool();
}

FeatureConfig::ChatVersion FeatureConfig::chatVersion() const
{
    return chatVersionFromText(
        value(QStringLiteral("chatVersion"), QStringLiteral("widgets")).toString());
}

FeatureConfig::ChatVersion FeatureConfig::chatVersionFromText(const QString &text)
{
    return text == QLatin1String("qml") ? Qml : Widgets;
}
