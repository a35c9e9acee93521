#include "browserhost/argumentbuilder.h"

#include <QtCore/QJsonValue>

#include <algorithm>

namespace ks::browserhost {

namespace {
const QLatin1String TargetsMember("dovor2uzaz");
const QLatin1String CallToOption("--callto");

// The target travels as a C string: it would end at U+0000, and a line break or an
// escape could change what the client or its log reads.
bool HasControlCharacter(const QString &value)
{
    return std::any_of(
        value.cbegin(), value.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}
} // namespace

const QStringList &ArgumentBuilder::TargetKeys()
{
    static const QStringList keys { QStringLiteral("tel"), QStringLiteral("callto"),
        QStringLiteral("sip"), QStringLiteral("sms"), QStringLiteral("fax"),
        QStringLiteral("skype") };
    return keys;
}

bool ArgumentBuilder::Build(const QJsonObject &message, QStringList &arguments)
{
    if (!message.contains(TargetsMember))
        return false;
    // Anything but an object carries no target.
    const QJsonObject targets = message.value(TargetsMember).toObject();
    for (const QString &key : TargetKeys()) {
        // A member that is not a string reads as empty and is passed over.
        const QString value = targets.value(key).toString();
        if (value.isEmpty())
            continue;
        // Refused whole: a lower key would be a number the user did not choose.
        if (HasControlCharacter(value))
            return false;
        // One-pass arg(): a "%1" inside the value stays as it is.
        arguments << CallToOption << QStringLiteral("%1:%2").arg(key, value);
        return true;
    }
    return false;
}

} // namespace ks::browserhost
