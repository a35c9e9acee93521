/*
 * Converts the audio of one file into another file with a chosen encoder. Run opens the source and
 * the output, then Convert pulls packets through the decoder, the resampler, a sample queue and
 * the encoder into the container. The queue is there because decoded frames and encoder frames
 * differ in size. Each stage is emptied in that same order at the end, so that no samples are left
 * behind. Steps report failure by returning false, and Fail keeps the text for the caller.
 */
#include "ffmpegfile.h"
#include "mediamodule.h"

#include <QtCore/QFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <cstdlib>

namespace ks::chat::media {

namespace {

QString AvError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return QString::fromLocal8Bit(text);
}

struct Input : FFmpegFile
{
    bool Open(const QString &path)
    {
        if (!OpenStream(path, AVMEDIA_TYPE_AUDIO) || !OpenDecoder())
            return false;
        // Some sources give only a channel count without saying which channels they are. The count
        // is saved first because uninit clears it; the default layout for it then takes over, for
        // example stereo for 2.
        if (decoder->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
            const int channels = decoder->ch_layout.nb_channels;
            av_channel_layout_uninit(&decoder->ch_layout);
            av_channel_layout_default(&decoder->ch_layout, channels);
        }
        return decoder->ch_layout.nb_channels > 0 && decoder->sample_rate > 0;
    }
};

/// Decodes the source's audio, resamples it for the encoder and writes the target file.
class Transcoder
{
public:
    explicit Transcoder(const QString &targetName)
        : m_targetName(targetName)
    {
    }

    ~Transcoder()
    {
        av_audio_fifo_free(m_fifo);
        swr_free(&m_resampler);
        av_frame_free(&m_frame);
        av_packet_free(&m_packet);
        avcodec_free_context(&m_encoder);
        // The output context does not close its file itself, so pb goes first. It is still null
        // when opening stopped before avio_open.
        if (m_output) {
            if (m_output->pb)
                avio_closep(&m_output->pb);
            avformat_free_context(m_output);
        }
    }

    // The order of the chain matters: OpenOutput reads the channel count, sample rate and sample
    // format from the input's decoder, so the source has to be open by then.
    bool Run(const QString &source, const QString &target, const char *encoderName,
        const char *fallbackFormat)
    {
        m_frame = av_frame_alloc();
        m_packet = av_packet_alloc();
        return m_frame && m_packet && m_input.Open(source) &&
            OpenOutput(target, encoderName, fallbackFormat) && Convert();
    }

    QString Error() const { return m_error; }

private:
    // Keeps the source's rate when the encoder takes it or lists no rates, else picks the nearest
    // one. With 48000, 24000 and 16000 on offer, a 44100 source gets 48000 (3900 away against
    // 20100). On a tie the rate listed first stays. The list ends with 0.
    int PickSampleRate(const AVCodec *codec) const
    {
        const int wanted = m_input.decoder->sample_rate;
        if (!codec->supported_samplerates)
            return wanted;
        int best = 0;
        for (const int *rate = codec->supported_samplerates; *rate; ++rate) {
            if (*rate == wanted)
                return wanted;
            if (best == 0 || std::abs(*rate - wanted) < std::abs(best - wanted))
                best = *rate;
        }
        return best;
    }

    bool OpenOutput(const QString &path, const char *encoderName, const char *fallbackFormat)
    {
        const AVCodec *codec = avcodec_find_encoder_by_name(encoderName);
        if (!codec)
            return Fail(QStringLiteral("no encoder ") + QLatin1String(encoderName));
        // The container follows the target's name when it can hold the codec.
        const QByteArray name = QFile::encodeName(m_targetName);
        // Only the name is looked at here, not the path written to. A result other than 1 from the
        // codec query, "unknown" included, leads to the fallback container.
        const AVOutputFormat *format = av_guess_format(nullptr, name.constData(), nullptr);
        if (!format || avformat_query_codec(format, codec->id, FF_COMPLIANCE_NORMAL) != 1)
            format = av_guess_format(fallbackFormat, nullptr, nullptr);
        if (!format || avformat_alloc_output_context2(&m_output, format, nullptr, nullptr) < 0)
            return Fail(QStringLiteral("no container"));
        m_encoder = avcodec_alloc_context3(codec);
        if (!m_encoder)
            return Fail(QStringLiteral("out of memory"));
        // Mono stays mono; anything wider becomes stereo, so a 6-channel source is mixed down to 2
        // by the resampler.
        av_channel_layout_default(
            &m_encoder->ch_layout, qBound(1, m_input.decoder->ch_layout.nb_channels, 2));
        m_encoder->sample_rate = PickSampleRate(codec);
        m_encoder->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
        m_encoder->bit_rate = m_encoder->ch_layout.nb_channels == 1 ? 64000 : 128000;
        m_encoder->time_base = AVRational { 1, m_encoder->sample_rate };
        // Such containers keep the codec's set-up data in their header, not in the packets. The
        // flag has to be set before avcodec_open2 to take effect.
        if (m_output->oformat->flags & AVFMT_GLOBALHEADER)
            m_encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        int result = avcodec_open2(m_encoder, codec, nullptr);
        if (result < 0)
            return Fail(AvError(result));
        m_stream = avformat_new_stream(m_output, nullptr);
        if (!m_stream || avcodec_parameters_from_context(m_stream->codecpar, m_encoder) < 0)
            return Fail(QStringLiteral("no output stream"));
        // Only a wish: avformat_write_header may replace it, which is why Write rescales each
        // packet's timestamps.
        m_stream->time_base = m_encoder->time_base;
        result = avio_open(&m_output->pb, FileUrl(path).constData(), AVIO_FLAG_WRITE);
        if (result < 0 || (result = avformat_write_header(m_output, nullptr)) < 0)
            return Fail(AvError(result));
        result = swr_alloc_set_opts2(&m_resampler, &m_encoder->ch_layout, m_encoder->sample_fmt,
            m_encoder->sample_rate, &m_input.decoder->ch_layout, m_input.decoder->sample_fmt,
            m_input.decoder->sample_rate, 0, nullptr);
        if (result < 0 || (result = swr_init(m_resampler)) < 0)
            return Fail(AvError(result));
        // The initial size of 1 sample is no limit, as the queue grows when written to.
        m_fifo = av_audio_fifo_alloc(m_encoder->sample_fmt, m_encoder->ch_layout.nb_channels, 1);
        return m_fifo || Fail(QStringLiteral("out of memory"));
    }

    bool Convert()
    {
        while (true) {
            const int read = av_read_frame(m_input.format, m_packet);
            if (read == AVERROR_EOF)
                break;
            if (read < 0)
                return Fail(AvError(read));
            const bool ours = m_packet->stream_index == m_input.stream;
            const int sent = ours ? avcodec_send_packet(m_input.decoder, m_packet) : 0;
            // The decoder keeps its own reference to the data, so the packet can be released
            // before the result is checked.
            av_packet_unref(m_packet);
            if (sent < 0 && sent != AVERROR_INVALIDDATA) // a damaged packet is skipped
                return Fail(AvError(sent));
            // Taking out every finished frame now leaves the decoder ready to accept the next
            // packet.
            if (ours && !Drain())
                return false;
        }
        // A null packet tells the decoder that the input is over, and Drain then fetches the
        // frames it still held back.
        if (avcodec_send_packet(m_input.decoder, nullptr) < 0 || !Drain())
            return false;
        // The resampler's held-back samples must reach the queue before the encoder is flushed,
        // since it accepts no frames afterwards.
        if (!Resample(nullptr, 0) || !Encode(true))
            return false;
        if (m_samples == 0)
            return Fail(QStringLiteral("no audio in the source"));
        const int result = av_write_trailer(m_output);
        return result >= 0 || Fail(AvError(result));
    }

    bool Drain()
    {
        while (true) {
            const int result = avcodec_receive_frame(m_input.decoder, m_frame);
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
                return true;
            if (result < 0)
                return Fail(AvError(result));
            const bool ok =
                Resample(const_cast<const uint8_t **>(m_frame->extended_data), m_frame->nb_samples);
            av_frame_unref(m_frame);
            if (!ok || !Encode(false))
                return false;
        }
    }

    // Converted samples go into the queue the encoder takes whole frames from.
    bool Resample(const uint8_t **data, int samples)
    {
        // An upper bound that also counts samples the resampler still holds from earlier calls, so
        // it can exceed what this input alone yields.
        const int room = swr_get_out_samples(m_resampler, samples);
        if (room <= 0)
            return true;
        uint8_t **out = nullptr;
        if (av_samples_alloc_array_and_samples(&out, nullptr, m_encoder->ch_layout.nb_channels,
                room, m_encoder->sample_fmt, 0) < 0)
            return Fail(QStringLiteral("out of memory"));
        const int converted = swr_convert(m_resampler, out, room, data, samples);
        const bool ok = converted >= 0 &&
            (converted == 0 ||
                av_audio_fifo_write(m_fifo, reinterpret_cast<void **>(out), converted) ==
                    converted);
        // All channels share one block that starts at out[0]; the pointer array is a separate
        // allocation and goes second.
        av_freep(&out[0]);
        av_freep(&out);
        return ok || Fail(QStringLiteral("resampling failed"));
    }

    bool Encode(bool flush)
    {
        const int frameSize = m_encoder->frame_size > 0 ? m_encoder->frame_size : 1024;
        const bool smallLast = m_encoder->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME;
        // With a frame size of 1024 and 2500 samples queued, two frames go out and 452 samples
        // wait for more input. On flush they go out too: as a frame of 452 if the encoder takes a
        // short last one, else in a full frame whose other 572 samples stay silent.
        while (
            av_audio_fifo_size(m_fifo) >= frameSize || (flush && av_audio_fifo_size(m_fifo) > 0)) {
            const int available = qMin(av_audio_fifo_size(m_fifo), frameSize);
            AVFrame *frame = av_frame_alloc();
            frame->nb_samples = smallLast ? available : frameSize;
            frame->format = m_encoder->sample_fmt;
            frame->sample_rate = m_encoder->sample_rate;
            av_channel_layout_copy(&frame->ch_layout, &m_encoder->ch_layout);
            bool ok = av_frame_get_buffer(frame, 0) >= 0;
            if (ok) {
                av_samples_set_silence(frame->extended_data, 0, frame->nb_samples,
                    frame->ch_layout.nb_channels, m_encoder->sample_fmt);
                ok = av_audio_fifo_read(m_fifo, reinterpret_cast<void **>(frame->extended_data),
                         available) == available;
            }
            // The encoder's time base is one sample, so the running sample count is the timestamp.
            // Padding counts as well.
            frame->pts = m_samples;
            m_samples += frame->nb_samples;
            ok = ok && Write(frame);
            av_frame_free(&frame);
            if (!ok)
                return false;
        }
        return !flush || Write(nullptr);
    }

    bool Write(AVFrame *frame)
    {
        int result = avcodec_send_frame(m_encoder, frame);
        if (result < 0)
            return Fail(AvError(result));
        // One frame may yield no packet or several. The muxer takes over the packet's reference,
        // leaving m_packet blank for the next round.
        while ((result = avcodec_receive_packet(m_encoder, m_packet)) >= 0) {
            av_packet_rescale_ts(m_packet, m_encoder->time_base, m_stream->time_base);
            m_packet->stream_index = m_stream->index;
            result = av_interleaved_write_frame(m_output, m_packet);
            if (result < 0)
                return Fail(AvError(result));
        }
        // Both codes are normal ends: EAGAIN when the encoder wants another frame, EOF once a null
        // frame has flushed it.
        return result == AVERROR(EAGAIN) || result == AVERROR_EOF || Fail(AvError(result));
    }

    bool Fail(const QString &error)
    {
        // The first error wins, so a later one cannot hide the cause. The constant false lets
        // callers fail and return in one statement.
        if (m_error.isEmpty())
            m_error = error;
        return false;
    }

    const QString m_targetName; // decides the container
    Input m_input;
    AVFormatContext *m_output = nullptr;
    AVCodecContext *m_encoder = nullptr;
    AVStream *m_stream = nullptr;
    SwrContext *m_resampler = nullptr;
    AVAudioFifo *m_fifo = nullptr;
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
    qint64 m_samples = 0;
    QString m_error;
};

} // namespace

bool Transcode(const QString &source, const QString &target, const QString &targetName,
    const char *encoder, const char *fallbackFormat, QString *error)
{
    Transcoder transcoder(targetName);
    const bool ok = transcoder.Run(source, target, encoder, fallbackFormat);
    if (!ok && error)
        *error = transcoder.Error();
    return ok;
}

} // namespace ks::chat::media
