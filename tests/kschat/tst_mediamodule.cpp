#include "kschat/video.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryFile>
#include <QtTest/QTest>

namespace {

bool Mapped(const QByteArray &library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

} // namespace

/// FFmpeg and the codec libraries behind it load with the chat library's media module at
/// the first media call, not with the library.
class TestMediaModule : public QObject
{
    Q_OBJECT

private slots:
    void ffmpegLoadsAtTheFirstMediaCall()
    {
        QVERIFY(!Mapped("libkschatmedia"));
        QVERIFY(!Mapped("libavformat"));

        QTemporaryFile notVideo;
        QVERIFY(notVideo.open());
        notVideo.write("not a video");
        notVideo.close();
        QCOMPARE(ks::chat::GetLocalVideoSize(notVideo.fileName()), QSize());

        QVERIFY(Mapped("libkschatmedia"));
        QVERIFY(Mapped("libavformat"));
    }
};

QTEST_GUILESS_MAIN(TestMediaModule)
#include "tst_mediamodule.moc"
