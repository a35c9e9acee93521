#pragma once

#include "kschat/kschat_export.h"

#include <QtCore/QList>
#include <QtCore/QString>

/// Audio helpers of the chat library (global namespace, as the callers name it). Each call
/// decodes the whole file before it returns, so callers run them on a worker thread (a
/// QThreadPool task or QtConcurrent::run) and take the result back with a queued signal,
/// never on the GUI thread. They are safe to run on several threads at once.
class KSCHAT_EXPORT AudioConverter
{
public:
    /// count bar heights in [0, 1] for the audio file; empty on failure. Runs Qt
    /// Multimedia's decoder in an event loop of its own on the calling (worker) thread.
    static QList<double> calculateWaveform(const QString &path, int count);
    static bool convertAudioToAac(const QString &source, const QString &target);
    static bool convertAudioToMP3(const QString &source, const QString &target);
};
