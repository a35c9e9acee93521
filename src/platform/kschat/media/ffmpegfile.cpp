/*
 * Opens a local media file in two steps: OpenStream sets the format, stream and codec that
 * OpenDecoder and Parameters then rely on, so it must succeed first.
 */
#include "ffmpegfile.h"

#include <QtCore/QFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace ks::chat::media {

QByteArray FileUrl(const QString &path)
{
    return "file:" + QFile::encodeName(path);
}

FFmpegFile::~FFmpegFile()
{
    // Both calls accept null, so an object that was opened only in part can be destroyed too.
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
}

bool FFmpegFile::OpenStream(const QString &path, AVMediaType type)
{
    if (avformat_open_input(&format, FileUrl(path).constData(), nullptr, nullptr) < 0 ||
        avformat_find_stream_info(format, nullptr) < 0)
        return false;
    // On failure this is a negative error code, not an index.
    stream = av_find_best_stream(format, type, -1, -1, &m_codec, 0);
    return stream >= 0;
}

bool FFmpegFile::OpenDecoder()
{
    decoder = m_codec ? avcodec_alloc_context3(m_codec) : nullptr;
    return decoder && avcodec_parameters_to_context(decoder, Parameters()) >= 0 &&
        avcodec_open2(decoder, m_codec, nullptr) >= 0;
}

const AVCodecParameters *FFmpegFile::Parameters() const
{
    return format->streams[stream]->codecpar;
}

} // namespace ks::chat::media
