#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

extern "C" {
#include <libavutil/avutil.h>
}

struct AVCodec;
struct AVCodecContext;
struct AVCodecParameters;
struct AVFormatContext;

namespace ks::chat::media {

/// A local path as FFmpeg's URL: the "file:" prefix keeps FFmpeg from reading a name as a
/// protocol.
QByteArray FileUrl(const QString &path);

/// One local media file read through FFmpeg: its best stream of a type and, when opened, the
/// decoder of that stream. Both are closed with the object.
class FFmpegFile
{
public:
    FFmpegFile() = default;
    ~FFmpegFile();
    FFmpegFile(const FFmpegFile &) = delete;
    FFmpegFile &operator=(const FFmpegFile &) = delete;

    /// Opens the file and finds its best stream of type; false when there is none.
    bool OpenStream(const QString &path, AVMediaType type);
    /// Opens the decoder of the stream found; false when it has none or it fails.
    bool OpenDecoder();
    /// The parameters of the stream found.
    const AVCodecParameters *Parameters() const;

    AVFormatContext *format = nullptr;
    AVCodecContext *decoder = nullptr;
    int stream = -1;

private:
    const AVCodec *m_codec = nullptr;
};

} // namespace ks::chat::media
