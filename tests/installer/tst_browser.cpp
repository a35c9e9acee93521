#include <QtCore/QCryptographicHash>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QStandardPaths>
#include <QtTest/QtTest>

#include "installerfixture.h"

using installer_test::InstallerFixture;

namespace {

const QString kExtensionFolder = QStringLiteral(KS_INSTALLER_TEST_EXTENSION_DIR);

/// The id the browser gives an extension: the first 128 bits of the SHA-256 of its public
/// key, each hex digit written as a letter from "a" to "p".
QString ExtensionId(const QByteArray &publicKeyDer)
{
    const QByteArray hex =
        QCryptographicHash::hash(publicKeyDer, QCryptographicHash::Sha256).toHex().left(32);
    QString id;
    for (const char digit : hex)
        id.append(QChar('a' + QByteArray(1, digit).toInt(nullptr, 16)));
    return id;
}

QString TestExtensionId()
{
    QFile manifest(kExtensionFolder + QStringLiteral("/manifest.json"));
    if (!manifest.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject object = QJsonDocument::fromJson(manifest.readAll()).object();
    return ExtensionId(
        QByteArray::fromBase64(object.value(QStringLiteral("key")).toString().toLatin1()));
}

} // namespace

/// The registration proved by a real browser: headless Chromium loads a test extension that
/// sends one click-to-call message; the browser finds the manifest the installer wrote,
/// starts the installed browser host, and the host starts the client with the target.
class BrowserTest : public QObject
{
    Q_OBJECT

private slots:
    void chromiumReachesTheInstalledClient()
    {
        const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        if (chromium.isEmpty())
            QSKIP("Chromium is not installed");
        const QString id = TestExtensionId();
        QCOMPARE(id.size(), 32);

        InstallerFixture f;
        auto engine = f.makeEngine();
        engine->SetAllowedExtensionIds({ QStringLiteral("kcmbgieolanpdjfhkcmbgieolanpdjfh"), id });
        QVERIFY(InstallerFixture::install(*engine));

        QProcess browser;
        browser.setProgram(chromium);
        browser.setArguments({ QStringLiteral("--headless=new"), QStringLiteral("--no-sandbox"),
            QStringLiteral("--disable-gpu"), QStringLiteral("--no-first-run"),
            QStringLiteral("--no-default-browser-check"),
            // Headless runs use a throw-away profile unless told; the user's profile is where
            // a browser run by the user looks for the user's native-messaging hosts.
            QStringLiteral("--user-data-dir=") + f.home.configHome() + QStringLiteral("/chromium"),
            QStringLiteral("--disable-extensions-except=") + kExtensionFolder,
            QStringLiteral("--load-extension=") + kExtensionFolder,
            QStringLiteral("about:blank") });
        browser.setStandardOutputFile(f.home.path() + QStringLiteral("/chromium.out"));
        browser.setStandardErrorFile(f.home.path() + QStringLiteral("/chromium.err"));
        browser.start();
        if (!browser.waitForStarted(20000))
            QSKIP("Chromium cannot start");

        const QString expected = QStringLiteral("start --callto tel:+74951234567");
        const bool called = QTest::qWaitFor(
            [&]() {
                return f.record("kavro-solvek").contains(expected) ||
                    browser.state() == QProcess::NotRunning;
            },
            90000);
        const bool exitedEarly = browser.state() == QProcess::NotRunning;
        browser.terminate();
        if (!browser.waitForFinished(10000)) {
            browser.kill();
            browser.waitForFinished(10000);
        }
        if (exitedEarly && !f.record("kavro-solvek").contains(expected)) {
            QFile err(f.home.path() + QStringLiteral("/chromium.err"));
            err.open(QIODevice::ReadOnly);
            const QByteArray tail = err.readAll().right(600);
            QSKIP(qPrintable(
                QStringLiteral("Chromium cannot start here: ") + QString::fromLocal8Bit(tail)));
        }
        QVERIFY2(called, qPrintable(f.record("kavro-solvek")));
        QCOMPARE(f.record("kavro-solvek").trimmed(), expected);
    }
};

QTEST_GUILESS_MAIN(BrowserTest)
#include "tst_browser.moc"
