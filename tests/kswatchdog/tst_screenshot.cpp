#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>

#include "support/xvfbrun.h"

// The send-report window as a person sees it: rendered on a real X server (a private Xvfb)
// by the screenshot program, in every state and both languages, and checked by its colours.
namespace {

constexpr int kScreenshotsTimeoutMs = 120000;

/// Pixels within a small distance of the colour (text is anti-aliased at its edges only).
int countNear(const QImage &image, QRgb colour, int tolerance = 24)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAbs(qRed(line[x]) - qRed(colour)) <= tolerance &&
                qAbs(qGreen(line[x]) - qGreen(colour)) <= tolerance &&
                qAbs(qBlue(line[x]) - qBlue(colour)) <= tolerance)
                ++count;
        }
    }
    return count;
}

const QRgb kSendBlue = qRgb(0x1e, 0x88, 0xe5);
const QRgb kErrorRed = qRgb(0xe5, 0x39, 0x35);
const QRgb kWhite = qRgb(0xff, 0xff, 0xff);

} // namespace

class ScreenshotTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!kstest::XvfbRun::IsAvailable())
            QSKIP("no virtual X server available");
        QProcess program;
        QProcessEnvironment environment = kstest::XvfbRun::Environment();
        environment.insert(QStringLiteral("HOME"), m_output.path());
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        kstest::XvfbRun::Start(program, QStringLiteral(KS_WATCHDOG_SCREENSHOTS_BINARY),
            { QStringLiteral("--output"), m_output.path() });
        QVERIFY(program.waitForFinished(kScreenshotsTimeoutMs));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

    void windowStates_data()
    {
        QTest::addColumn<QString>("language");
        for (const char *language : { "ru", "en" })
            QTest::newRow(language) << QString::fromLatin1(language);
    }

    void windowStates()
    {
        QFETCH(QString, language);
        const auto picture = [&](const char *state) {
            return QImage(
                m_output.filePath(
                    QStringLiteral("sendreport-%1-%2.png").arg(QLatin1String(state), language)))
                .convertToFormat(QImage::Format_RGB32);
        };
        const QImage empty = picture("empty");
        const QImage filled = picture("filled");
        const QImage invalid = picture("invalid-email");
        const QImage sending = picture("sending");
        const QImage throttled = picture("throttled");
        const QImage success = picture("success");
        for (const QImage *image : { &empty, &filled, &invalid, &sending, &throttled }) {
            QVERIFY(!image->isNull());
            // The style sheet fixes the window's width and paints it white.
            QCOMPARE(image->width(), 480);
            QCOMPARE(image->pixel(2, 2), kWhite);
        }
        QVERIFY(!success.isNull());
        // Its designed height grows when the ticket text needs more room, never shrinks.
        QCOMPARE(success.width(), 464);
        QVERIFY(success.height() >= 190);

        // The send button is blue only once the form is complete, grey while sending.
        const int buttonArea = 100 * 30;
        QVERIFY2(countNear(filled, kSendBlue, 2) > buttonArea,
            qPrintable(QString::number(countNear(filled, kSendBlue, 2))));
        QVERIFY(countNear(empty, kSendBlue, 2) < buttonArea / 4);
        QVERIFY(countNear(sending, kSendBlue, 2) < buttonArea / 4);
        // Errors are red: the invalid e-mail hint and the throttle text; a good form has none.
        QCOMPARE(countNear(filled, kErrorRed), 0);
        QVERIFY(countNear(invalid, kErrorRed) > 20);
        QVERIFY(countNear(throttled, kErrorRed) > countNear(invalid, kErrorRed));
        QVERIFY(countNear(throttled, kSendBlue, 2) < buttonArea / 4);
    }

    void languagesDiffer()
    {
        const QImage russian(m_output.filePath(QStringLiteral("sendreport-empty-ru.png")));
        const QImage english(m_output.filePath(QStringLiteral("sendreport-empty-en.png")));
        QVERIFY(!russian.isNull() && !english.isNull());
        QVERIFY(russian != english);
    }

private:
    QTemporaryDir m_output;
};

QTEST_GUILESS_MAIN(ScreenshotTest)
#include "tst_screenshot.moc"
