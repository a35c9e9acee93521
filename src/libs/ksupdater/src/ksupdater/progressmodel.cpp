/*
 * Maps a worker's own count onto one percentage. SpanOf gives the share of the scale that belongs
 * to a state and the point where it begins, and Percent adds the finished part of that share.
 * Copying and downloading split the scale by file counts, while the installation states have fixed
 * shares.
 */
#include "ksupdater/progressmodel.h"

#include <limits>

namespace updater {

namespace {

struct Span
{
    double weight = 0;
    double offset = 0;
};

Span SpanOf(const QString &state, int filesToCopy, int filesToDownload)
{
    // Offsets add the weights one at a time in step order, so truncation gives the same
    // figures wherever a step ends.
    double files = double(filesToCopy) + double(filesToDownload);
    // With no files in either group the divisor becomes 1, so both shares are 0 instead of a
    // division by zero.
    if (files == 0)
        files = 1;
    const double copying = filesToCopy / files;
    const double downloading = filesToDownload / files;
    const double backupRemoving = 0.05;
    const double backuping = 0.05;
    const double moving = 0.7;
    const double backupingOffset = 0 + backupRemoving;
    const double movingOffset = backupingOffset + backuping;
    const double afterMoving = movingOffset + moving;

    if (state == QLatin1String("COPYING"))
        return { copying, 0 };
    if (state == QLatin1String("DOWNLOADING"))
        return { downloading, copying };
    if (state == QLatin1String("CREATINGSYMLINKS"))
        return { 0, copying + downloading };
    if (state == QLatin1String("BACKUPREMOVING"))
        return { backupRemoving, 0 };
    if (state == QLatin1String("BACKUPING"))
        return { backuping, backupingOffset };
    if (state == QLatin1String("MOVING"))
        return { moving, movingOffset };
    if (state == QLatin1String("BACKUPCLEARING"))
        return { 0.2, afterMoving };
    if (state == QLatin1String("REVERTING"))
        return { 0.1, afterMoving };
    if (state == QLatin1String("RESTORING"))
        return { 0.1, afterMoving + 0.1 };
    // A state without a share of its own gets weight 0 at offset 0, and so reports 0 percent.
    return {};
}

} // namespace

double ProgressModel::Fraction(int current, int total)
{
    return double(current) / double(total == 0 ? 1 : total);
}

int ProgressModel::Percent(
    const QString &state, int current, int total, int filesToCopy, int filesToDownload)
{
    const Span span = SpanOf(state, filesToCopy, filesToDownload);
    // With 30 files to copy and 10 to download, 5 of 10 downloaded gives 0.75 + 0.25 * 0.5 =
    // 0.875, and the cast cuts 87.5 to 87.
    return int((span.offset + span.weight * Fraction(current, total)) * 100);
}

int ProgressModel::CheckTimerIntervalMs(int seconds)
{
    const qint64 milliseconds = qint64(seconds) * 1000;
    constexpr quint64 limit = quint64(std::numeric_limits<int>::max());
    // The unsigned comparison catches negative values too: -1 second is -1000 ms, which becomes a
    // huge unsigned number and ends at the limit.
    return quint64(milliseconds) > limit ? int(limit) : int(milliseconds);
}

} // namespace updater
