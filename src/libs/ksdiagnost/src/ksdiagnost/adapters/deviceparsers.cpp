/*
 * Turns the text of lspci and of the /proc files into typed facts. The parsers open no file and
 * start no program: callers hand in raw bytes, and a driver's version is fetched through the
 * callback given to VideoAdapters. They work independently of one another, and the only thing kept
 * between calls is the compiled patterns. Input that does not fit yields an empty list, an empty
 * string or -1, except that SoundCards passes unmatched text on.
 */
#include "ksdiagnost/adapters/deviceparsers.h"

#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

namespace ks::diagnost::adapters {

namespace {

constexpr int kMaxVideoAdapters = 2;

bool IsDisplayClass(const QString &deviceClass)
{
    // Compares the beginning only, so a class text with something after the name still counts.
    return deviceClass.startsWith(QLatin1String("VGA compatible controller")) ||
        deviceClass.startsWith(QLatin1String("3D controller")) ||
        deviceClass.startsWith(QLatin1String("Display controller"));
}

} // namespace

QList<VideoAdapterInfo> DeviceParsers::VideoAdapters(
    const QByteArray &output, const std::function<QString(const QString &)> &versionOf)
{
    QList<VideoAdapterInfo> adapters;
    // One record per device, separated by empty lines; lines are "Key:<tab>Value".
    const QStringList records =
        QString::fromUtf8(output).split(QRegularExpression(QStringLiteral("\\n\\s*\\n")));
    for (const QString &record : records) {
        // The first value of a repeated key wins.
        QMap<QString, QString> fields;
        for (const QString &line : record.split(QLatin1Char('\n'))) {
            // Splitting at the first colon keeps the others in the value: "Slot:<tab>01:00.0"
            // gives "01:00.0". Lines without a key are skipped.
            const int colon = line.indexOf(QLatin1Char(':'));
            if (colon <= 0)
                continue;
            const QString key = line.left(colon).trimmed();
            if (!fields.contains(key))
                fields.insert(key, line.mid(colon + 1).trimmed());
        }
        if (!IsDisplayClass(fields.value(QStringLiteral("Class"))))
            continue;
        const QString name = (fields.value(QStringLiteral("Vendor")) + QLatin1Char(' ') +
            fields.value(QStringLiteral("Device")))
                                 .trimmed();
        if (name.isEmpty())
            continue;
        const QString driver = fields.value(QStringLiteral("Driver"));
        VideoAdapterInfo adapter;
        adapter.name = name;
        // An empty std::function throws when called, hence the test. Parsing stops at the first
        // part that is no number, and text that starts with none leaves the version null.
        if (!driver.isEmpty() && versionOf)
            adapter.driverVersion = QVersionNumber::fromString(versionOf(driver).trimmed());
        adapters.append(adapter);
        // Counted after the filters, so other devices never use up a place.
        if (adapters.size() == kMaxVideoAdapters)
            break;
    }
    return adapters;
}

QString DeviceParsers::SoundCards(const QByteArray &output)
{
    // " 0 [PCH            ]: HDA-Intel - HDA Intel PCH"
    static const QRegularExpression card(
        QStringLiteral("^\\s*\\d+\\s+\\[[^\\]]*\\]:\\s*\\S.*?\\s+-\\s+(.+)$"));
    const QString text = QString::fromUtf8(output);
    QStringList names;
    // The pattern's first part is lazy and wants blanks around the dash: "HDA-Intel - HDA Intel
    // PCH" is cut at the second dash and gives "HDA Intel PCH". Lines without the number and
    // bracketed id add no name.
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = card.match(line);
        if (match.hasMatch())
            names.append(match.captured(1).simplified());
    }
    return names.isEmpty() ? text.simplified() : names.join(QStringLiteral(", "));
}

int DeviceParsers::MemoryTotalMb(const QByteArray &meminfo)
{
    static const QRegularExpression total(
        QStringLiteral("^MemTotal:\\s+(\\d+)\\s*kB"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = total.match(QString::fromLatin1(meminfo));
    bool ok = false;
    const qulonglong kilobytes = match.captured(1).toULongLong(&ok);
    // Without a match the captured text is empty and its conversion fails, which gives -1. The
    // shift rounds down: 16384256 kB becomes 16000.
    return ok ? int(kilobytes >> 10) : -1;
}

QString DeviceParsers::CpuModel(const QByteArray &cpuinfo)
{
    // x86 names the processor "model name"; other architectures use other keys.
    static const char *const keys[] = { "model name", "Model", "Hardware", "cpu model" };
    const QStringList lines = QString::fromUtf8(cpuinfo).split(QLatin1Char('\n'));
    // Keys are the outer loop, so their order decides, not the order of the lines. The comparison
    // is case-sensitive: the numeric "model" line of x86 is not taken for "Model".
    for (const char *key : keys) {
        for (const QString &line : lines) {
            const int colon = line.indexOf(QLatin1Char(':'));
            if (colon > 0 && line.left(colon).trimmed() == QLatin1String(key)) {
                const QString value = line.mid(colon + 1).trimmed();
                if (!value.isEmpty())
                    return value;
            }
        }
    }
    return {};
}

QList<QPair<QString, quint64>> DeviceParsers::MemoryCounters(const QByteArray &status)
{
    static const QRegularExpression line(
        QStringLiteral("^(Vm\\w+):\\s+(\\d+)\\s*kB"), QRegularExpression::MultilineOption);
    QList<QPair<QString, quint64>> counters;
    auto it = line.globalMatch(QString::fromLatin1(status));
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // The sizes are in units of 1024 bytes: "VmRSS: 2048 kB" gives 2097152.
        counters.append({ match.captured(1), match.captured(2).toULongLong() * 1024 });
    }
    return counters;
}

qint64 DeviceParsers::PageFaults(const QByteArray &stat)
{
    // "pid (comm) state ppid ... minflt cminflt majflt ...": the name may hold blanks and
    // parentheses, so the fields are counted after its last ")".
    const int end = stat.lastIndexOf(')');
    if (end < 0)
        return -1;
    // Simplifying drops the blank after ")", which would otherwise become an empty first field and
    // shift every index by one.
    const QList<QByteArray> fields = stat.mid(end + 1).simplified().split(' ');
    // After the name: state(0) ppid pgrp session tty tpgid flags minflt(7) cminflt majflt(9).
    if (fields.size() < 10)
        return -1;
    bool minorOk = false;
    bool majorOk = false;
    const qint64 minor = fields.at(7).toLongLong(&minorOk);
    const qint64 major = fields.at(9).toLongLong(&majorOk);
    // Fields 8 and 10, the faults of waited-for children, are left out.
    return minorOk && majorOk ? minor + major : -1;
}

QString DeviceParsers::MemorySize(quint64 bytes)
{
    // 1048575 prints as "1048575bytes" and 1048576 as "1mb"; larger sizes are rounded down to
    // whole MiB.
    if (bytes < 0x100000)
        return QString::number(bytes) + QStringLiteral("bytes");
    return QString::number(bytes >> 20) + QStringLiteral("mb");
}

} // namespace ks::diagnost::adapters
