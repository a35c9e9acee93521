#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <ksdiagnost/ksdiagnost_export.h>

namespace ks::diagnost::adapters {

/// Where the device facts come from: the system's files below a root folder, and the two
/// query programs whose output the collector reads (tests point both at fixtures).
struct KSDIAGNOST_EXPORT DeviceSources
{
    QString root = QStringLiteral("/");
    /// Lists the PCI devices in the machine-readable form with their kernel drivers.
    QString videoProgram = QStringLiteral("lspci");
    QStringList videoArguments = { QStringLiteral("-vmm"), QStringLiteral("-k") };
    /// Prints the sound cards the kernel knows.
    QString soundProgram = QStringLiteral("cat");
    QStringList soundArguments = { QStringLiteral("/proc/asound/cards") };

    /// A system file, such as "/proc/meminfo", below the root.
    QString Path(const QString &absolutePath) const
    {
        return root == QLatin1String("/") ? absolutePath : root + absolutePath;
    }
};

} // namespace ks::diagnost::adapters
