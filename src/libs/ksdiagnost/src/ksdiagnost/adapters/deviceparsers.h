#pragma once

#include <functional>

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

#include "ksdiagnost/isysteminfo.h"

#include <ksdiagnost/ksdiagnost_export.h>

namespace ks::diagnost::adapters {

/// Reading what the system's files and query programs print.
class KSDIAGNOST_EXPORT DeviceParsers
{
public:
    /// The display controllers of "lspci -vmm -k" output, at most two, in bus order; the
    /// driver's version comes from versionOf (given the driver's name).
    static QList<VideoAdapterInfo> VideoAdapters(
        const QByteArray &output, const std::function<QString(const QString &)> &versionOf);
    /// The sound cards of /proc/asound/cards as one line of names; other text simplified.
    static QString SoundCards(const QByteArray &output);
    /// MemTotal of /proc/meminfo in MiB, or -1.
    static int MemoryTotalMb(const QByteArray &meminfo);
    /// The processor's name in /proc/cpuinfo; empty when there is none.
    static QString CpuModel(const QByteArray &cpuinfo);
    /// The "Vm..." sizes of /proc/<pid>/status, in bytes, by name.
    static QList<QPair<QString, quint64>> MemoryCounters(const QByteArray &status);
    /// Minor plus major page faults of /proc/<pid>/stat, or -1.
    static qint64 PageFaults(const QByteArray &stat);
    /// A byte count as the memory log prints it: "<n>bytes" below 1 MiB, else "<n>mb".
    static QString MemorySize(quint64 bytes);
};

} // namespace ks::diagnost::adapters
