#pragma once

// The chat library's media work over FFmpeg lives in a module of its own (libkschatmedia.so,
// beside the library), loaded at the first call: FFmpeg and the sixty-odd codec libraries it
// pulls in stay out of a client that never converts a recording or reads a video.

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QImage>

namespace ks::chat::media {

struct Module
{
    /// Frame size of a local video file as shown (turned as its stream asks); invalid when it
    /// cannot be read.
    QSize (*videoSize)(const QString &path);
    /// The first frame of a local video file as shown; null when none can be taken.
    QImage (*videoFrame)(const QString &path);
    /// Decodes the source's audio and writes it with the named encoder into target, in the
    /// container target's name implies or else fallbackFormat; error receives why it failed.
    bool (*transcode)(const QString &source, const QString &target, const QString &targetName,
        const char *encoder, const char *fallbackFormat, QString *error);
};

/// The module, loaded on the first call; null (with a warning logged once) when it is missing
/// or does not load. Safe from any thread.
const Module *LoadModule();

} // namespace ks::chat::media

/// The module's one entry point.
#define KS_CHAT_MEDIA_ENTRY "ks_chat_media_module"
