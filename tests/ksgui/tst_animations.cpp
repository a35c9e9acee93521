// Icon animations (frame order, restart and reverse) and the icon sequences built by fading an
// overlay over a base image.
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "ksgui/animation/animationutils.h"
#include "ksgui/animation/iconanimation.h"
#include "ksgui/animation/simpleanimation.h"

using common::gui::ext::AnimationOptions;
using common::gui::ext::AnimationUtils;
using common::gui::ext::IconAnimation;
using common::gui::ext::SimpleAnimation;

namespace {

// Makes one icon per colour. Each is built from its own pixmap and so has its own cacheKey, which
// copies share; the tests compare keys to tell which icon is current.
QList<QIcon> ColouredIcons(const QList<QColor> &colours)
{
    QList<QIcon> icons;
    for (const QColor &colour : colours) {
        QPixmap pixmap(8, 8);
        pixmap.fill(colour);
        icons.append(QIcon(pixmap));
    }
    return icons;
}

// Reads the first argument of each recorded signal as a frame number, in the order of emission.
QList<int> Frames(const QSignalSpy &spy)
{
    QList<int> frames;
    for (const QList<QVariant> &arguments : spy)
        frames.append(arguments.first().toInt());
    return frames;
}

// Returns an empty path when saving fails, so callers can check the result before using it. An
// existing file of the same name is overwritten.
QString WriteImage(const QTemporaryDir &dir, const QString &name, const QColor &colour)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    return image.save(path) ? path : QString();
}

// The file is closed, and so flushed, when it goes out of scope on return; the caller can read it
// at once.
QString WriteSvg(const QTemporaryDir &dir, const QString &name, const QString &colour)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" "
                              "height=\"16\"><rect width=\"16\" height=\"16\" fill=\"%1\"/></svg>")
                   .arg(colour)
                   .toUtf8());
    return path;
}

// Samples the centre pixel, (4, 4) for size 8. With a red base under a blue overlay, the blue
// channel is the overlay's opacity times 255.
int BlueOf(const QIcon &icon, int size)
{
    return icon.pixmap(size, size).toImage().pixelColor(size / 2, size / 2).blue();
}

} // namespace

class TestAnimations : public QObject
{
    Q_OBJECT

private:
    // Shared by the tests of this class and removed with it. Tests reuse names such as
    // "overlay.png", so each writes its own files before reading them.
    QTemporaryDir m_dir;

private slots:
    void simpleAnimationLastsItsDuration()
    {
        // The options are restart, reverse and a duration in milliseconds. Here the duration
        // covers the whole run, while for an icon animation it is the time of one frame.
        SimpleAnimation animation(AnimationOptions(false, false, 250));
        QCOMPARE(animation.duration(), 250);
        QCOMPARE(animation.totalDuration(), 250);
    }

    void iconAnimationStepsThroughItsIcons()
    {
        const QList<QIcon> icons = ColouredIcons({ Qt::red, Qt::green, Qt::blue });
        IconAnimation animation(icons, AnimationOptions(false, false, 200));
        QSignalSpy frames(&animation, &IconAnimation::frameChanged);
        QSignalSpy finished(&animation, &QAbstractAnimation::finished);
        // Three icons of 200 ms each.
        QCOMPARE(animation.totalDuration(), 600);
        QCOMPARE(animation.currentIcon().cacheKey(), icons.at(0).cacheKey());

        // Driven by hand, so the frames do not depend on the timer.
        animation.start();
        animation.pause();
        // 250 / 200 gives frame 1, and 450 / 200 below gives frame 2.
        animation.setCurrentTime(250);
        QCOMPARE(animation.currentIcon().cacheKey(), icons.at(1).cacheKey());
        animation.setCurrentTime(450);
        QCOMPARE(animation.currentIcon().cacheKey(), icons.at(2).cacheKey());
        // Reaching the total time ends the run even while paused. 600 / 200 would be frame 3,
        // which does not exist, so the last icon has to stay.
        animation.setCurrentTime(600);
        // Frame 0 is missing because it was already current before the start; only changes are
        // signalled.
        QCOMPARE(Frames(frames), (QList<int> { 1, 2 }));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(animation.state(), QAbstractAnimation::Stopped);
    }

    void restartAndReverseRunBackAndForth()
    {
        const QList<QIcon> icons = ColouredIcons({ Qt::red, Qt::green, Qt::blue });
        IconAnimation animation(icons, AnimationOptions(true, true, 200));
        QSignalSpy frames(&animation, &IconAnimation::frameChanged);

        animation.start();
        animation.pause();
        animation.setCurrentTime(250);
        // The end of the forward run. The handler of the finish turns the direction and starts
        // again, which also undoes the pause.
        animation.setCurrentTime(600);
        // Finished, reversed and started again at once.
        QCOMPARE(animation.state(), QAbstractAnimation::Running);
        QCOMPARE(animation.direction(), QAbstractAnimation::Backward);
        // Paused again, because the restart left the animation running on the timer.
        animation.pause();
        // Time counts down on the way back: 350 / 200 is frame 1, and 0 is the end of this run.
        animation.setCurrentTime(350);
        QCOMPARE(animation.currentIcon().cacheKey(), icons.at(1).cacheKey());
        animation.setCurrentTime(0);
        QCOMPARE(animation.state(), QAbstractAnimation::Running);
        QCOMPARE(animation.direction(), QAbstractAnimation::Forward);
        // Neither turning point repeats its frame: 2 is not signalled again at 600, nor 0 when the
        // forward run begins.
        QCOMPARE(Frames(frames), (QList<int> { 1, 2, 1, 0 }));
        animation.stop();
    }

    void restartOnlyStartsForwardAgain()
    {
        IconAnimation animation(
            ColouredIcons({ Qt::red, Qt::green }), AnimationOptions(true, false, 100));
        animation.start();
        animation.pause();
        // Two icons of 100 ms make 200 the end of the run.
        animation.setCurrentTime(200);
        QCOMPARE(animation.state(), QAbstractAnimation::Running);
        QCOMPARE(animation.direction(), QAbstractAnimation::Forward);
        // The restart is a fresh start and not a further loop of the same run.
        QCOMPARE(animation.currentLoop(), 0);
        animation.stop();
    }

    void runningOnTheTimerAlternatesDirections()
    {
        IconAnimation animation(
            ColouredIcons({ Qt::red, Qt::green, Qt::blue }), AnimationOptions(true, true, 20));
        QList<QAbstractAnimation::Direction> directions;
        // Records the direction as seen after a run has finished. The first entry is expected to
        // be Backward, so the reversal must already have happened when this slot is called.
        connect(&animation, &QAbstractAnimation::finished, this,
            [&] { directions.append(animation.direction()); });
        QSignalSpy frames(&animation, &IconAnimation::frameChanged);
        animation.start();
        // One run takes about 60 ms, three frames of 20. Two finished runs are enough to see both
        // directions.
        QTRY_VERIFY(directions.size() >= 2);
        animation.stop();
        QCOMPARE(directions.at(0), QAbstractAnimation::Backward);
        QCOMPARE(directions.at(1), QAbstractAnimation::Forward);
        // A late timer tick may skip a frame, so the exact sequence is not fixed and only the
        // range is checked.
        for (int frame : Frames(frames))
            QVERIFY(frame >= 0 && frame <= 2);
    }

    // Both rows give a total time of zero, 0 * 100 and 2 * 0. Such a run ends as soon as it
    // starts, and restarting it would never return control.
    void emptyRunsDoNotRestartForEver_data()
    {
        QTest::addColumn<int>("icons");
        QTest::addColumn<int>("duration");
        QTest::newRow("no icons") << 0 << 100;
        QTest::newRow("no duration") << 2 << 0;
    }

    void emptyRunsDoNotRestartForEver()
    {
        QFETCH(int, icons);
        QFETCH(int, duration);
        // mid(0, 0) gives an empty list, mid(0, 2) both icons.
        QList<QIcon> list = ColouredIcons({ Qt::red, Qt::green }).mid(0, icons);
        IconAnimation animation(list, AnimationOptions(true, true, duration));
        QSignalSpy finished(&animation, &QAbstractAnimation::finished);
        animation.start();
        QTRY_COMPARE(animation.state(), QAbstractAnimation::Stopped);
        // Allows for either no finished signal or a single one; more would mean that it restarted.
        QVERIFY(finished.count() <= 1);
        if (icons == 0)
            QVERIFY(animation.currentIcon().isNull());
    }

    void pngSequenceFadesTheOverlayIn_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<QList<double>>("opacities");
        QTest::newRow("none") << 0 << QList<double>();
        QTest::newRow("negative") << -3 << QList<double>();
        QTest::newRow("one") << 1 << QList<double> { 1.0 };
        // The opacity follows 1 - (1 - i / steps)^2, so it rises fast and then levels off. For i =
        // 1 of 4 that is 1 - 0.75^2 = 0.4375, and the last frame is fully opaque.
        QTest::newRow("four") << 4 << QList<double> { 0.4375, 0.75, 0.9375, 1.0 };
    }

    void pngSequenceFadesTheOverlayIn()
    {
        QFETCH(int, steps);
        QFETCH(QList<double>, opacities);
        const QString base = WriteImage(m_dir, QStringLiteral("base.png"), Qt::red);
        const QString overlay = WriteImage(m_dir, QStringLiteral("overlay.png"), Qt::blue);
        QVERIFY(!base.isEmpty() && !overlay.isEmpty());

        const QList<QIcon> icons =
            AnimationUtils::BuildIconSequenceFromTwoPngWithOverlay(base, overlay, steps);
        QCOMPARE(icons.size(), opacities.size());
        for (int i = 0; i < icons.size(); ++i) {
            QCOMPARE(icons.at(i).availableSizes(), QList<QSize> { QSize(8, 8) });
            const int blue = BlueOf(icons.at(i), 8);
            // The tolerance absorbs rounding in the blending. 0.4375 * 255 rounds to 112, so 110
            // to 114 pass.
            QVERIFY2(qAbs(blue - qRound(opacities.at(i) * 255)) <= 2,
                qPrintable(QStringLiteral("frame %1: blue %2").arg(i).arg(blue)));
        }
    }

    void pngSequenceOfAMissingBaseIsEmpty()
    {
        // The overlay exists, so the empty result comes from the missing base alone.
        const QString overlay = WriteImage(m_dir, QStringLiteral("overlay.png"), Qt::blue);
        QVERIFY(AnimationUtils::BuildIconSequenceFromTwoPngWithOverlay(
            m_dir.filePath(QStringLiteral("missing.png")), overlay, 3)
                    .isEmpty());
    }

    void svgSequenceFadesTheOverlayInLinearly()
    {
        const QString base = WriteSvg(m_dir, QStringLiteral("base.svg"), QStringLiteral("#ff0000"));
        const QString overlay =
            WriteSvg(m_dir, QStringLiteral("overlay.svg"), QStringLiteral("#0000ff"));
        const QList<QIcon> icons =
            AnimationUtils::BuildIconSequenceFromTwoSvgWithOverlay(base, overlay, 3);
        QCOMPARE(icons.size(), 3);
        for (int i = 0; i < 3; ++i) {
            // Rendered at 32 pixels, twice the drawing's own size. The expected blues are 85, 170
            // and 255, equal steps unlike the PNG sequence.
            const int blue = BlueOf(icons.at(i), 32);
            QVERIFY2(
                qAbs(blue - qRound((i + 1) * 255 / 3.0)) <= 3, qPrintable(QString::number(blue)));
        }
        QVERIFY(AnimationUtils::BuildIconSequenceFromTwoSvgWithOverlay(base, overlay, 0).isEmpty());
    }
};

// Pixmaps and icons need a GUI application, which this macro creates.
QTEST_MAIN(TestAnimations)
#include "tst_animations.moc"
