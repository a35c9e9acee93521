#pragma once

#include "kschat/kschat_export.h"

#include <QtCore/QList>
#include <QtCore/QString>

/// Audio helpers of the chat library (global namespace, as the callers name it).
class KSCHAT_EXPORT AudioConverter
{
public:
    /// count bar heights in [0, 1] for the audio file; empty on failure.
    static QList<double> calculateWaveform(const QString &path, int count);
    static bool convertAudioToAac(const QString &source, const QString &target);
    static bool convertAudioToMP3(const QString &source, const QString &target);
};
