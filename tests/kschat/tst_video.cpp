/*
 * Records tiny videos with FFmpeg and checks that the video helpers return the first frame, turned
 * as a player shows it, and nothing for input they cannot read. WriteVideo makes each clip from
 * Paint's frames and passes them through Flush, which moves encoded packets into the container.
 * The tests read the file back and compare pixels with a tolerance, since the codec is lossy. Two
 * colours in the first frame reveal a wrong turn, and green in the later ones reveals a preview
 * from the wrong moment. The rows share one temporary home, whose video folder is emptied before
 * each.
 */
#include "kschat/video.h"

#include "support/temphome.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtTest/QTest>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
}

namespace {

/// Fills a YUV 4:2:0 frame: the first frame red on the left half and blue on the right,
/// every later one green.
void Paint(AVFrame *frame, int index)
{
    struct Yuv
    {
        int y, u, v;
    };
    const Yuv red { 81, 90, 240 }, blue { 41, 240, 110 }, green { 145, 54, 34 };
    for (int y = 0; y < frame->height; ++y) {
        for (int x = 0; x < frame->width; ++x) {
            const Yuv c = index > 0 ? green : (x < frame->width / 2 ? red : blue);
            // Rows are addressed by linesize, which may exceed the width because of alignment
            // padding.
            frame->data[0][y * frame->linesize[0] + x] = uint8_t(c.y);
            // Chroma has half the resolution in both directions, so one sample serves a 2x2 block:
            // at 160x120 these planes hold 80x60 samples.
            if (y % 2 == 0 && x % 2 == 0) {
                frame->data[1][(y / 2) * frame->linesize[1] + x / 2] = uint8_t(c.u);
                frame->data[2][(y / 2) * frame->linesize[2] + x / 2] = uint8_t(c.v);
            }
        }
    }
}

// Sends one frame and writes whatever packets the encoder has ready. A null frame starts draining,
// which brings out packets still held back; the encoder takes no frames after that. Receiving ends
// with a negative code when more input is needed or the drain is done, and that counts as success.
bool Flush(AVCodecContext *encoder, AVFormatContext *output, AVStream *stream, AVFrame *frame)
{
    if (avcodec_send_frame(encoder, frame) < 0)
        return false;
    AVPacket *packet = av_packet_alloc();
    bool ok = true;
    while (ok && avcodec_receive_packet(encoder, packet) >= 0) {
        // The encoder counts in tenths of a second while the muxer may have picked another unit
        // for the stream: with a stream base of 1/1000, time stamp 3 becomes 300.
        av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // Writing takes over the packet's data and leaves the packet blank, so one packet serves
        // the whole loop.
        ok = av_interleaved_write_frame(output, packet) >= 0;
    }
    av_packet_free(&packet);
    return ok;
}

/// Writes a short MPEG-4 video; a rotation other than 0 goes into the stream's display
/// matrix as a phone camera writes it (90: the picture is to be turned clockwise).
bool WriteVideo(const QString &path, int width, int height, int rotation)
{
    AVFormatContext *output = nullptr;
    const QByteArray name = QFile::encodeName(path);
    // The container format follows from the file name's suffix, which is how the mp4 and avi rows
    // differ.
    if (avformat_alloc_output_context2(&output, nullptr, nullptr, name.constData()) < 0)
        return false;
    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVCodecContext *encoder = avcodec_alloc_context3(codec);
    encoder->width = width;
    encoder->height = height;
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    encoder->time_base = AVRational { 1, 10 };
    encoder->framerate = AVRational { 10, 1 };
    // Every frame is coded on its own, without reference to its neighbours.
    encoder->gop_size = 1;
    encoder->bit_rate = 2000000;
    // Some containers keep the codec headers once for the whole file. The encoder has to know this
    // before it is opened.
    if (output->oformat->flags & AVFMT_GLOBALHEADER)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVStream *stream = avformat_new_stream(output, nullptr);
    // The parameters are copied after opening, because the encoder fills in its headers only then.
    bool ok = avcodec_open2(encoder, codec, nullptr) >= 0 &&
        avcodec_parameters_from_context(stream->codecpar, encoder) >= 0;
    stream->time_base = encoder->time_base;
    if (ok && rotation != 0) {
        // The display matrix is nine 32-bit integers and has to be attached before the header is
        // written. The pixels stay unrotated.
        auto *matrix = reinterpret_cast<int32_t *>(
            av_stream_new_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, sizeof(int32_t) * 9));
        ok = matrix != nullptr;
        if (ok)
            av_display_rotation_set(matrix, rotation);
    }
    const QByteArray url = "file:" + name;
    // Writing the header may change the stream's time base, hence the rescaling in Flush.
    ok = ok && avio_open(&output->pb, url.constData(), AVIO_FLAG_WRITE) >= 0 &&
        avformat_write_header(output, nullptr) >= 0;
    AVFrame *frame = av_frame_alloc();
    frame->format = encoder->pix_fmt;
    frame->width = width;
    frame->height = height;
    ok = ok && av_frame_get_buffer(frame, 0) >= 0;
    for (int i = 0; ok && i < 5; ++i) {
        // The encoder may still hold a reference to the previous picture; this gives the frame a
        // buffer of its own before it is painted again.
        ok = av_frame_make_writable(frame) >= 0;
        Paint(frame, i);
        frame->pts = i;
        ok = ok && Flush(encoder, output, stream, frame);
    }
    // Drain first, then the trailer: it completes the file and must follow the last packet.
    ok = ok && Flush(encoder, output, stream, nullptr) && av_write_trailer(output) >= 0;
    av_frame_free(&frame);
    avcodec_free_context(&encoder);
    // Freeing the format context does not close the file, so it is closed here, after failures
    // too.
    if (output->pb)
        avio_closep(&output->pb);
    avformat_free_context(output);
    return ok;
}

// Each channel may be off by up to 39: (225, 20, 30) still passes as red, (215, 0, 0) does not.
bool Near(QRgb pixel, QRgb expected)
{
    return std::abs(qRed(pixel) - qRed(expected)) < 40 &&
        std::abs(qGreen(pixel) - qGreen(expected)) < 40 &&
        std::abs(qBlue(pixel) - qBlue(expected)) < 40;
}

QString Describe(QRgb pixel)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

} // namespace

class TestVideo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void previewIsTheFirstFrame_data();
    void previewIsTheFirstFrame();
    void unreadableFilesGiveNothing_data();
    void unreadableFilesGiveNothing();

private:
    QString Folder() const { return m_home.path() + QStringLiteral("/video"); }

    kstest::TempHome m_home;
};

void TestVideo::init()
{
    QDir(Folder()).removeRecursively();
    QVERIFY(QDir().mkpath(Folder()));
}

void TestVideo::previewIsTheFirstFrame_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("redAt"); // in the shown picture, as a fraction of 4
    QTest::addColumn<QPoint>("blueAt");

    QTest::newRow("mp4") << "clip.mp4" << 0 << QSize(160, 120) << QPoint(1, 2) << QPoint(3, 2);
    QTest::newRow("avi") << "clip.avi" << 0 << QSize(96, 64) << QPoint(1, 2) << QPoint(3, 2);
    // Stored as 160x120 with red on the left. A clockwise quarter turn brings the left edge to the
    // top, so red is expected at (60, 40) and blue at (60, 120).
    QTest::newRow("portrait recording")
        << "phone.mp4" << 90 << QSize(120, 160) << QPoint(2, 1) << QPoint(2, 3);
    QTest::newRow("upside down") << "flip.mp4" << 180 << QSize(160, 120) << QPoint(3, 2)
                                 << QPoint(1, 2);
}

void TestVideo::previewIsTheFirstFrame()
{
    QFETCH(QString, file);
    QFETCH(int, rotation);
    QFETCH(QSize, size);
    QFETCH(QPoint, redAt);
    QFETCH(QPoint, blueAt);

    const QString path = Folder() + QLatin1Char('/') + file;
    // The file holds the unturned picture, so a quarter turn swaps the sides back: 120x160 shown
    // means 160x120 coded.
    const QSize coded = rotation % 180 == 0 ? size : size.transposed();
    QVERIFY(WriteVideo(path, coded.width(), coded.height(), rotation));

    QCOMPARE(ks::chat::GetLocalVideoSize(path), size);
    // Starts out invalid, so a match below proves that the call filled it in.
    QSize previewSize;
    const QPixmap preview = ks::chat::CreateLocalVideoPreview(path, &previewSize);
    QVERIFY(!preview.isNull());
    QCOMPARE(previewSize, size);
    QCOMPARE(preview.size(), size);
    const QImage image = preview.toImage();
    const QPoint red(size.width() * redAt.x() / 4, size.height() * redAt.y() / 4);
    const QPoint blue(size.width() * blueAt.x() / 4, size.height() * blueAt.y() / 4);
    QVERIFY2(Near(image.pixel(red), qRgb(255, 0, 0)), qPrintable(Describe(image.pixel(red))));
    QVERIFY2(Near(image.pixel(blue), qRgb(0, 0, 255)), qPrintable(Describe(image.pixel(blue))));
    QVERIFY(!ks::chat::CreateLocalVideoPreview(path, nullptr).isNull());
}

void TestVideo::unreadableFilesGiveNothing_data()
{
    QTest::addColumn<QString>("file");

    QTest::newRow("missing") << "missing.mp4";
    QTest::newRow("not a video") << "text.mp4";
    QTest::newRow("empty") << "empty.mp4";
    QTest::newRow("a folder") << "";
    QTest::newRow("a protocol, not a file") << "concat:";
}

void TestVideo::unreadableFilesGiveNothing()
{
    QFETCH(QString, file);

    QFile text(Folder() + QStringLiteral("/text.mp4"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    text.close();
    QFile empty(Folder() + QStringLiteral("/empty.mp4"));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QVERIFY(WriteVideo(Folder() + QStringLiteral("/clip.mp4"), 64, 48, 0));
    // Proves the clip readable by itself, so a failure of the protocol row cannot be blamed on the
    // clip.
    QVERIFY(ks::chat::GetLocalVideoSize(Folder() + QStringLiteral("/clip.mp4")).isValid());

    const QString clip = Folder() + QStringLiteral("/clip.mp4");
    // The name of a protocol of the decoding library that would read the clip twice.
    const QString path = file == QLatin1String("concat:") ? file + clip + QLatin1Char('|') + clip
                                                          : QDir(Folder()).filePath(file);
    QVERIFY(!ks::chat::GetLocalVideoSize(path).isValid());
    // Starts out valid, so the last check proves that a failed preview resets the size.
    QSize size(1, 1);
    QVERIFY(ks::chat::CreateLocalVideoPreview(path, &size).isNull());
    QVERIFY(!size.isValid());
}

QTEST_MAIN(TestVideo)
#include "tst_video.moc"
