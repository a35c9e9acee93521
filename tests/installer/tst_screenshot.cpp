#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>

#include "support/xvfbrun.h"

// The wizard's pages as a person sees them: rendered on a private Xvfb by the screenshot
// program and checked by their colours.
namespace {

int CountNear(const QImage &image, QRgb colour, int tolerance = 16)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAbs(qRed(pixel) - qRed(colour)) <= tolerance &&
                qAbs(qGreen(pixel) - qGreen(colour)) <= tolerance &&
                qAbs(qBlue(pixel) - qBlue(colour)) <= tolerance)
                ++count;
        }
    return count;
}

const QRgb kPrimaryBlue = qRgb(0x1f, 0x6f, 0xd1);
const QRgb kWarningRed = qRgb(0xd1, 0x3b, 0x2f);
const QRgb kSetupBackground = qRgb(0xee, 0xf3, 0xfb);
const QRgb kWhite = qRgb(0xff, 0xff, 0xff);

} // namespace

class WizardScreenshotTest : public QObject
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
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_output.path() + "/.config");
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_output.path() + "/.local/share");
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        kstest::XvfbRun::Start(program, QStringLiteral(KS_INSTALLER_SCREENSHOTS_BINARY),
            { QStringLiteral("--output"), m_output.path() });
        QVERIFY(program.waitForFinished(120000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

    void everyPageIsDrawnAtTheWindowSize_data()
    {
        QTest::addColumn<QString>("page");
        for (const char *page :
            { "start", "settings", "terms", "uninstall", "installing", "result" })
            QTest::newRow(page) << QString::fromLatin1(page);
    }

    void everyPageIsDrawnAtTheWindowSize()
    {
        QFETCH(QString, page);
        const QImage image(m_output.filePath(page + QStringLiteral(".png")));
        QVERIFY(!image.isNull());
        QVERIFY2(image.width() >= 600 && image.height() >= 395,
            qPrintable(QStringLiteral("%1x%2").arg(image.width()).arg(image.height())));
        // The start page has the setup background, the others are white.
        const int area = image.width() * image.height();
        if (page == QLatin1String("start"))
            QVERIFY(CountNear(image, kSetupBackground, 4) > area / 3);
        else
            QVERIFY(CountNear(image, kWhite, 4) > area / 3);
    }

    void buttonsCarryTheirStyles()
    {
        const QImage start(m_output.filePath(QStringLiteral("start.png")));
        const QImage settings(m_output.filePath(QStringLiteral("settings.png")));
        const QImage uninstall(m_output.filePath(QStringLiteral("uninstall.png")));
        QVERIFY(CountNear(start, kPrimaryBlue) > 300);
        QVERIFY(CountNear(settings, kPrimaryBlue) > 300);
        QVERIFY(CountNear(uninstall, kWarningRed) > 300);
        QCOMPARE(CountNear(uninstall, kPrimaryBlue), 0);
    }

    void theTextsDiffer()
    {
        // The installing and the result pages share no text, so their pictures differ.
        const QImage installing(m_output.filePath(QStringLiteral("installing.png")));
        const QImage result(m_output.filePath(QStringLiteral("result.png")));
        QVERIFY(installing != result);
    }

private:
    QTemporaryDir m_output;
};

QTEST_GUILESS_MAIN(WizardScreenshotTest)
#include "tst_screenshot.moc"
