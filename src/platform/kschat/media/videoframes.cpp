/*
 * Reads the size and the first picture of a local video through FFmpeg. Both entry points open the
 * file with a VideoInput on the stack. The size needs only the stream parameters, while the
 * picture passes from decoder to RGB conversion to rotation. A failed step ends the call with an
 * invalid QSize or a null QImage.
 */
#include "ffmpegfile.h"
#include "mediamodule.h"

#include <QtCore/QFileInfo>
#include <QtGui/QTransform>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libswscale/swscale.h>
}

#include <cmath>

namespace ks::chat::media {

namespace {

// Frames beyond this are refused rather than allocated.
constexpr int kMaxSide = 16384;

/// The best video stream of a local file, with its decoder when asked for.
struct VideoInput : FFmpegFile
{
    bool Open(const QString &path, bool decode)
    {
        // The isFile test comes first, so a folder or a URL never reaches OpenStream.
        if (!QFileInfo(path).isFile() || !OpenStream(path, AVMEDIA_TYPE_VIDEO))
            return false;
        const AVCodecParameters *parameters = Parameters();
        if (parameters->width < 1 || parameters->height < 1 || parameters->width > kMaxSide ||
            parameters->height > kMaxSide)
            return false;
        return !decode || OpenDecoder();
    }

    /// Clockwise turn in degrees (0, 90, 180 or 270) the stream asks for when shown.
    int Rotation() const
    {
        const auto *matrix = reinterpret_cast<const int32_t *>(
            av_stream_get_side_data(format->streams[stream], AV_PKT_DATA_DISPLAYMATRIX, nullptr));
        if (!matrix)
            return 0;
        // FFmpeg gives the angle counterclockwise, hence the minus sign, and NaN for a matrix that
        // cannot be inverted.
        const double angle = -av_display_rotation_get(matrix);
        if (std::isnan(angle))
            return 0;
        // Rounds to quarter turns and wraps negatives: -90 gives -1, then 3, then 270.
        return ((int(std::lround(angle / 90.0)) % 4 + 4) % 4) * 90;
    }

    QSize DisplaySize(const QSize &coded) const
    {
        return Rotation() % 180 == 0 ? coded : coded.transposed();
    }

    /// The first frame the decoder gives, or none.
    AVFrame *FirstFrame()
    {
        // Needs the decoder, so Open must have been called with decode set. The caller frees the
        // returned frame.
        AVPacket *packet = av_packet_alloc();
        AVFrame *frame = av_frame_alloc();
        bool got = false;
        bool ended = false;
        while (packet && frame && !got && !ended) {
            // Any read error counts as the end, and the decoder is then drained once.
            ended = av_read_frame(format, packet) < 0;
            if (ended)
                avcodec_send_packet(decoder, nullptr); // what the decoder still holds
            else if (packet->stream_index == stream)
                avcodec_send_packet(decoder, packet);
            // Each read hands over a new packet reference, which would leak without this.
            av_packet_unref(packet);
            got = avcodec_receive_frame(decoder, frame) >= 0;
        }
        av_packet_free(&packet);
        // Also sets frame to null, which is what the caller then gets.
        if (!got)
            av_frame_free(&frame);
        return frame;
    }
};

QImage ToImage(const AVFrame *frame)
{
    // The decoded size can differ from the stream parameters that Open checked.
    if (frame->width < 1 || frame->height < 1 || frame->width > kMaxSide ||
        frame->height > kMaxSide)
        return QImage();
    SwsContext *scaler = sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format),
        frame->width, frame->height, AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler)
        return QImage();
    QImage image(frame->width, frame->height, QImage::Format_RGB888);
    uint8_t *planes[4] = { image.bits(), nullptr, nullptr, nullptr };
    // QImage pads its lines to four bytes: 5 pixels take 15 bytes but the stride is 16.
    int strides[4] = { int(image.bytesPerLine()), 0, 0, 0 };
    const int rows =
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
    sws_freeContext(scaler);
    return rows == frame->height ? image : QImage();
}

} // namespace

QSize VideoSize(const QString &path)
{
    VideoInput input;
    if (!input.Open(path, false))
        return QSize();
    const AVCodecParameters *parameters = input.Parameters();
    return input.DisplaySize(QSize(parameters->width, parameters->height));
}

QImage VideoFrame(const QString &path)
{
    VideoInput input;
    if (!input.Open(path, true))
        return QImage();
    AVFrame *frame = input.FirstFrame();
    if (!frame)
        return QImage();
    QImage image = ToImage(frame);
    // ToImage has copied the pixels, so the frame can go before the rotation.
    av_frame_free(&frame);
    if (image.isNull())
        return QImage();
    if (const int rotation = input.Rotation())
        image = image.transformed(QTransform().rotate(rotation));
    return image;
}

} // namespace ks::chat::media
