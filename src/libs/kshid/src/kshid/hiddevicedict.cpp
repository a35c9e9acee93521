/*
 * Turns the JSON headset table into HidCode models kept in one process-wide map, and looks them up
 * by vendor and product id. Loading works inward: init resolves each device's configuration name,
 * readConfiguration lays the keys it finds over a default HidCode, and the small readers turn
 * strings into numbers, lights and click types. A lookup that meets an empty map first loads the
 * compiled-in text through that same path. One mutex guards the map; it must not be held when init
 * is called, because init takes it itself.
 */
#include "kshid/hiddevicedict.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QMutex>
#include <QtCore/QPair>

#include "common/logger/logger.h"

KS_LOG_CATEGORY("kshid.device");

namespace hid {

namespace {

using Key = QPair<quint16, quint16>;

struct Table
{
    QMutex mutex;
    QMap<Key, HidCode> codes;
};

// The function-local static is built on first use, and C++ makes that construction thread-safe, so
// callers need no set-up step and do not depend on the order of static initialisation.
Table &table()
{
    static Table instance;
    return instance;
}

// A number string: decimal, else hexadecimal with or without "0x", else 0. A value that
// is absent or not a string gives the fallback.
quint32 readNumber(const QJsonValue &value, quint32 fallback)
{
    if (!value.isString())
        return fallback;
    QString text = value.toString().trimmed();
    bool ok = false;
    // Decimal is tried first, so "10" is ten and not sixteen; "0x1F" fails as decimal, loses its
    // prefix and gives 31.
    const quint32 decimal = text.toUInt(&ok, 10);
    if (ok)
        return decimal;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text = text.mid(2);
    const quint32 hex = text.toUInt(&ok, 16);
    return ok ? hex : 0;
}

quint16 readLed(const QJsonValue &value)
{
    static const QList<QPair<QString, quint16>> words = {
        { QStringLiteral("MUTE"), Led::Mute },
        { QStringLiteral("HOOK"), Led::Hook },
        { QStringLiteral("RING"), Led::Ring },
        { QStringLiteral("HOLD"), Led::Hold },
        { QStringLiteral("MIC"), Led::Mic },
        { QStringLiteral("ONLINE"), Led::Online },
    };
    if (value.isString()) {
        for (const auto &[word, code] : words) {
            if (value.toString().compare(word, Qt::CaseInsensitive) == 0)
                return code;
        }
    }
    // Other strings are taken as numbers, so a table can give a light that has no word here. A
    // value that is not a string gives 0, which readCommands drops.
    return static_cast<quint16>(readNumber(value, 0));
}

HidCommandList readCommands(const QJsonValue &value)
{
    HidCommandList commands;
    const QJsonArray outer = value.toArray();
    for (const QJsonValue &element : outer) {
        HidCommand command;
        const QJsonArray inner = element.toArray();
        for (const QJsonValue &led : inner) {
            if (const quint16 code = readLed(led))
                command.append(code);
        }
        // A command is kept even when no light code is left in it: [["MUTE", "HOOK"], []] gives
        // two commands, the second one empty.
        commands.append(command);
    }
    return commands;
}

ClickType readClickType(const QJsonValue &value, ClickType current)
{
    const QString text = value.toString();
    if (value.isString()) {
        if (text.compare(QLatin1String("CLICK"), Qt::CaseInsensitive) == 0)
            return ClickType::Click;
        if (text.compare(QLatin1String("MUTE"), Qt::CaseInsensitive) == 0)
            return ClickType::Mute;
        if (text.compare(QLatin1String("NONE"), Qt::CaseInsensitive) == 0)
            return ClickType::None;
    }
    // A value that is not a string keeps the current type; an unknown word that is no number
    // either becomes the value 0.
    return static_cast<ClickType>(readNumber(value, quint32(qint32(current))));
}

HidCode readConfiguration(const QJsonObject &configuration)
{
    HidCode code;
    // The field's present value doubles as the fallback, so a key whose value is not a string
    // leaves the default standing.
    const auto page = [&configuration](const char *key, quint16 *field) {
        if (configuration.contains(QLatin1String(key)))
            *field =
                static_cast<quint16>(readNumber(configuration.value(QLatin1String(key)), *field));
    };
    page("devUsagePage", &code.devUsagePage);
    page("devUsageID", &code.devUsageID);
    page("inputPage", &code.inputPage);
    page("outputPage", &code.outputPage);
    const QJsonValue longDelay = configuration.value(QLatin1String("longDelay"));
    if (longDelay.isBool())
        code.longDelay = longDelay.toBool();
    if (configuration.contains(QLatin1String("clickTypeOnEmptyCode")))
        code.clickTypeOnEmptyCode = readClickType(
            configuration.value(QLatin1String("clickTypeOnEmptyCode")), code.clickTypeOnEmptyCode);
    const QList<QPair<const char *, HidCommandList *>> lists = {
        { "cmdInit", &code.cmdInit },
        { "cmdRing", &code.cmdRing },
        { "cmdTalk", &code.cmdTalk },
        { "cmdHold", &code.cmdHold },
        { "cmdHoldMuted", &code.cmdHoldMuted },
        { "cmdMute", &code.cmdMute },
        { "cmdFromTalkToRing", &code.cmdFromTalkToRing },
    };
    // A key that is present replaces the default list, even with an empty array; only an absent
    // key keeps it.
    for (const auto &[key, list] : lists) {
        if (configuration.contains(QLatin1String(key)))
            *list = readCommands(configuration.value(QLatin1String(key)));
    }
    return code;
}

bool isEmpty()
{
    QMutexLocker lock(&table().mutex);
    return table().codes.isEmpty();
}

// If the resource cannot be opened the table is not filled, so the next lookup that finds it empty
// tries again.
void loadResource()
{
    QFile file(QStringLiteral(":/headsets.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_ERROR() << "HID HidDeviceDict cannot open the headset table " << file.fileName();
        return;
    }
    HidDeviceDict::init(QString::fromUtf8(file.readAll()));
}

} // namespace

void HidDeviceDict::init(const QString &json)
{
    // Held through the whole refill, so a lookup on another thread cannot see a half-filled table.
    QMutexLocker lock(&table().mutex);
    auto &codes = table().codes;
    // Cleared before parsing, so after a bad text the next lookup finds the table empty and loads
    // the compiled-in one.
    codes.clear();
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (document.isNull()) {
        LOG_ERROR() << "HID HidDeviceDict failed to parse configuration: \n" << json;
        return;
    }
    const QJsonObject root = document.object();
    const QJsonObject configurations = root.value(QLatin1String("configurations")).toObject();
    const QJsonArray devices = root.value(QLatin1String("devices")).toArray();
    for (const QJsonValue &entry : devices) {
        const QJsonObject device = entry.toObject();
        const auto vid = static_cast<quint16>(readNumber(device.value(QLatin1String("vid")), 0));
        // A missing pid reads as 0, which makes the entry the vendor-wide one.
        const auto pid = static_cast<quint16>(readNumber(device.value(QLatin1String("pid")), 0));
        const QJsonObject configuration =
            configurations.value(device.value(QLatin1String("configuration")).toString())
                .toObject();
        // An unknown configuration name yields an empty object, and so a device with default
        // codes. If a vendor and product pair is repeated, the last entry wins.
        codes.insert(Key(vid, pid), readConfiguration(configuration));
    }
}

HidCode HidDeviceDict::codesForDevice(quint16 vendorId, quint16 productId, bool *isExplicit)
{
    // Two threads that meet an empty table may both load it; the result is the same.
    if (isEmpty())
        loadResource();
    QMutexLocker lock(&table().mutex);
    const auto &codes = table().codes;
    bool found = false;
    HidCode code;
    // The exact pair goes before the vendor-wide entry. With only 0x1234:0 listed, 0x1234:0x5678
    // gets that entry's codes with isExplicit false; an unlisted vendor gets a default HidCode,
    // also with false.
    if (const auto it = codes.constFind(Key(vendorId, productId)); it != codes.cend()) {
        found = true;
        code = it.value();
    } else if (const auto vendor = codes.constFind(Key(vendorId, 0)); vendor != codes.cend()) {
        code = vendor.value();
    }
    if (isExplicit)
        *isExplicit = found;
    return code;
}

} // namespace hid
