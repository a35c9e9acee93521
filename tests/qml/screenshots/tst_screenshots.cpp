// The main window (signed in, with a lost connection, at the first sign-in's onboarding and
// signed out), the controls gallery, the components gallery and the dialer tab in its scenes
// (dial, ringing, connected, transfer, disconnected) in both themes, drawn
// by the demo program under Xvfb at the main window's default size (the galleries and the
// windows of their own at theirs) and compared with the pictures kept in references/.
// KS_UPDATE_SCREENSHOTS=1 writes the new pictures over the references instead (of the pages
// drawn: see KS_SCREENSHOT_SHARD and KS_SCREENSHOT_ONLY below).

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QTest>

#include "support/xvfbrun.h"

namespace {

// A pixel differs when one channel differs by more than this (anti-aliasing and font
// hinting move edges by a little).
constexpr int kChannelTolerance = 24;
// At most this share of the pixels may differ.
constexpr double kPixelShare = 0.005;

double DifferingShare(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    qint64 differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int column = 0; column < x.width(); ++column) {
            if (qAbs(qRed(p[column]) - qRed(q[column])) > kChannelTolerance ||
                qAbs(qGreen(p[column]) - qGreen(q[column])) > kChannelTolerance ||
                qAbs(qBlue(p[column]) - qBlue(q[column])) > kChannelTolerance)
                ++differing;
        }
    }
    return double(differing) / (double(x.width()) * x.height());
}

// Every page and scene the demo draws, each in both themes.
const char *const kPages[] = { "main", "connection", "onboarding", "login", "controls",
    "components", "dialer-dial", "dialer-ringing", "dialer-connected", "dialer-transfer",
    "dialer-disconnected", "dialer-calls", "floating-ringing", "floating-talk", "dialer-devices",
    "dialer-flip", "onboarding-devices", "contacts-search", "contacts-card", "contacts-edit",
    "contacts-filter", "contacts-delete", "writing-input", "writing-preview", "meeting-materials",
    "microphone", "calllog-record", "calllog-empty",
    "calllog-noresult", // a search that finds no call
    "dialer-suggestions", "dialer-lines", "dialer-picker", "chat-list", "chat-menu",
    "conferences-rooms", "conferences-link", "conferences-audio", "conferences-promo",
    "conferences-empty", "conferences-linkerror", "conferences-join", "chat-messages", "update",
    "notices", "badges", "tray-menu", "calllog-range", "calllog-callback", "contacts-external",
    "autoattendant-welcome", "autoattendant-schedule", "autoattendant-greetings",
    "autoattendant-plug", "autoattendant-main", "autoattendant-load", "sms-welcome", "sms-wizard",
    "settings-calls", "settings-chats", "settings-sound", "settings-about", "settings-data",
    "folders-tabs", "folders-settings", "folders-editing", "folders-add", "kcc-incoming",
    "kcc-inwork", "kcc-search", "settings-general", "settings-network", "settings-general-out",
    "settings-calls-out", "settings-network-out", "settings-about-out", "settings-profile",
    "settings-sip", "settings-notifications", "message-menu", "message-selection", "message-pin",
    "message-forward", "settings-support", "settings-devices", "settings-help", "settings-video",
    "chat-search", "chat-info", "chat-create", "chat-mention", "chat-readers", "chat-picked",
    "message-delete", "message-pinned", "message-shared", "message-search", "sms-messages",
    "sms-results", "message-menu-chat", "message-shared-files", "message-shared-links",
    "message-pinned-strip", "conferences-video", "composer-fax", "composer-poll", "chat-addmembers",
    "chat-meetinglink", "composer-emoji", "message-reactions", "composer-files" };

// KS_SCREENSHOT_SHARD=i/n keeps every n-th page from the i-th (1-based); KS_SCREENSHOT_ONLY
// names the pages to keep (comma-separated).
QStringList PagesToDraw()
{
    const QStringList only =
        qEnvironmentVariable("KS_SCREENSHOT_ONLY").split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList shard = qEnvironmentVariable("KS_SCREENSHOT_SHARD").split(QLatin1Char('/'));
    const int count = shard.size() == 2 ? shard.at(1).toInt() : 1;
    const int first = shard.size() == 2 ? shard.at(0).toInt() - 1 : 0;
    QStringList pages;
    int index = 0;
    for (const char *page : kPages) {
        const QString name = QLatin1String(page);
        if ((only.isEmpty() || only.contains(name)) && count > 0 && index % count == first)
            pages.append(name);
        ++index;
    }
    return pages;
}

} // namespace

class TestScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void matchesTheReferences_data();
    void matchesTheReferences();

private:
    QTemporaryDir m_out;
    QString m_references;
    QStringList m_pages;
};

void TestScreenshots::initTestCase()
{
    m_references = QStringLiteral(KS_SCREENSHOT_REFERENCES);
    m_pages = PagesToDraw();
    QVERIFY2(
        !m_pages.isEmpty(), "no page to draw: check KS_SCREENSHOT_SHARD and KS_SCREENSHOT_ONLY");
    if (!kstest::XvfbRun::IsAvailable())
        QSKIP("xvfb-run is not installed");
    QProcess demo;
    demo.setProcessChannelMode(QProcess::ForwardedChannels);
    demo.setProcessEnvironment(kstest::XvfbRun::Environment());
    kstest::XvfbRun::StartKeepingGlDriver(demo, QStringLiteral(KS_QML_DEMO),
        { QStringLiteral("--screenshots"), m_out.path(), QStringLiteral("--only"),
            m_pages.join(QLatin1Char(',')) });
    // The shard's scenes in both themes, one after another: minutes on a loaded machine.
    QVERIFY(demo.waitForFinished(540000));
    QCOMPARE(demo.exitCode(), 0);
    if (qEnvironmentVariableIntValue("KS_UPDATE_SCREENSHOTS")) {
        QDir().mkpath(m_references);
        for (const QString &name : QDir(m_out.path()).entryList({ QStringLiteral("*.png") })) {
            QFile::remove(m_references + QLatin1Char('/') + name);
            QVERIFY(QFile::copy(m_out.filePath(name), m_references + QLatin1Char('/') + name));
        }
    }
}

void TestScreenshots::matchesTheReferences_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &page : m_pages)
        for (const char *theme : { "light", "dark" })
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(page, QLatin1String(theme))))
                << QStringLiteral("qml-%1-%2.png").arg(page, QLatin1String(theme));
}

void TestScreenshots::matchesTheReferences()
{
    QFETCH(QString, name);
    const QImage drawn(m_out.filePath(name));
    const QImage reference(m_references + QLatin1Char('/') + name);
    QVERIFY2(!drawn.isNull(), qPrintable(name + QStringLiteral(" was not drawn")));
    QVERIFY2(!reference.isNull(),
        qPrintable(name + QStringLiteral(" has no reference (run with KS_UPDATE_SCREENSHOTS=1)")));
    QCOMPARE(drawn.size(), reference.size());
    const double share = DifferingShare(drawn, reference);
    if (share > kPixelShare) {
        drawn.save(QDir::tempPath() + QStringLiteral("/failed-") + name);
        QFAIL(qPrintable(QStringLiteral("%1: %2% of the pixels differ; the picture is in %3")
                             .arg(name)
                             .arg(share * 100, 0, 'f', 2)
                             .arg(QDir::tempPath() + QStringLiteral("/failed-") + name)));
    }
}

QTEST_GUILESS_MAIN(TestScreenshots)
#include "tst_screenshots.moc"
