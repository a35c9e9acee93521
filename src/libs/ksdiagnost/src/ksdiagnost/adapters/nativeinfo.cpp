/*
 * Describes the running Linux system from files below the sources' root, from Qt and from the
 * environment. Name and Version prefer the files, which a test can replace, and fall back to Qt.
 * Nothing is cached, so each call reads its source again.
 */
#include "ksdiagnost/adapters/nativeinfo.h"

#include <QtCore/QFile>
#include <QtCore/QSysInfo>

namespace ks::diagnost::adapters {

namespace {

QByteArray ReadFile(const QString &path)
{
    // A file that cannot be opened looks like an empty one, which leads the callers to their
    // fallbacks.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

NativeInfo::NativeInfo(const DeviceSources &sources)
    : m_sources(sources)
{
}

unsigned int NativeInfo::KernelBits() const
{
    return QSysInfo::currentCpuArchitecture().contains(QLatin1String("64")) ? 64 : 32;
}

QString NativeInfo::Name() const
{
    const QList<QByteArray> lines =
        ReadFile(m_sources.Path(QStringLiteral("/etc/os-release"))).split('\n');
    for (const QByteArray &line : lines) {
        if (!line.startsWith("PRETTY_NAME="))
            continue;
        QByteArray value = line.mid(int(qstrlen("PRETTY_NAME="))).trimmed();
        // Strips one matching pair of quotes; the size test keeps a lone quote from counting as
        // both ends.
        if (value.size() >= 2 && (value.startsWith('"') || value.startsWith('\'')) &&
            value.endsWith(value.at(0)))
            value = value.mid(1, value.size() - 2);
        return QString::fromUtf8(value);
    }
    return QSysInfo::prettyProductName();
}

QString NativeInfo::Version() const
{
    const QString release = QString::fromUtf8(
        ReadFile(m_sources.Path(QStringLiteral("/proc/sys/kernel/osrelease"))).trimmed());
    return release.isEmpty() ? QSysInfo::kernelVersion() : release;
}

QString NativeInfo::User() const
{
    const QString user = qEnvironmentVariable("USER");
    // LOGNAME serves when USER is unset or empty.
    return user.isEmpty() ? qEnvironmentVariable("LOGNAME") : user;
}

QString NativeInfo::Computer() const
{
    return QSysInfo::machineHostName();
}

} // namespace ks::diagnost::adapters
