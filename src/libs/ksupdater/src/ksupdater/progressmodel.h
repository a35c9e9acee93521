#pragma once

#include <QtCore/QString>

#include "ksupdater/ksupdater_export.h"

namespace updater {

/// The engine's one progress figure: preparation runs from 0 to 100 over copying and
/// downloading (weighted by their file counts), installation from 0 to 100 over its steps.
class KSUPDATER_EXPORT ProgressModel
{
public:
    ProgressModel() = delete;

    /// Percent for a worker of `state` that has done `current` of `total`; a total of 0
    /// counts as 1.
    static int Percent(
        const QString &state, int current, int total, int filesToCopy, int filesToDownload);
    /// current / total with a total of 0 taken as 1.
    static double Fraction(int current, int total);
    /// The check timer's interval for an interval in seconds: at most 2147483647 ms, and
    /// that for any value whose milliseconds do not fit.
    static int CheckTimerIntervalMs(int seconds);
};

} // namespace updater
