/*
 * Checks the text messages passed between watchdog instances and the selective deletion of client
 * data. One Config is turned into messages and a second one is filled from them, so writer and
 * parser must agree on the format. The deletion runs on a throwaway folder tree, with one list of
 * files that must survive and one of files that must go.
 */
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include "app/config.h"
#include "app/datacleaner.h"
#include "app/messages.h"

using ks::watchdog::Config;
using ks::watchdog::DataCleaner;
using ks::watchdog::Messages;

namespace {

// Creates an empty file. The parent folders are made first because QFile::open() does not create
// them; false means the file could not be opened.
bool touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

} // namespace

/// What later instances ask of the running watchdog, and the clearing of the client's data.
class RequestsTest : public QObject
{
    Q_OBJECT

private slots:
    void valueMessagesCarryTheRecord()
    {
        Config sending;
        sending.setUserDataPath(QStringLiteral("/home/a/profile"));
        sending.setCallbackName(QStringLiteral("restorer"));
        sending.setLogRequestId(QStringLiteral("77"));
        sending.setIsCallProblem(true);
        const QStringList messages = Messages::ValueMessages(sending);
        // The key is followed directly by its value with no separator: "logrequestid77" is the key
        // logrequestid and the value 77. The order of the list is compared too.
        QCOMPARE(messages,
            (QStringList { "userdatapath/home/a/profile", "callbackrestorer", "logrequestid77",
                "isCallProblem1" }));

        Config running;
        for (const QString &message : messages)
            QVERIFY(Messages::ApplyValue(message, running));
        QCOMPARE(running.userDataPath(), sending.userDataPath());
        QCOMPARE(running.callbackName(), sending.callbackName());
        QCOMPARE(running.logRequestId(), sending.logRequestId());
        QVERIFY(running.isCallProblem());
        // The result tells whether the key was recognised, not whether the value made sense: "2"
        // counts as true, "x" as false, and both are accepted.
        QVERIFY(Messages::ApplyValue(QStringLiteral("isCallProblem2"), running));
        QVERIFY(running.isCallProblem());
        QVERIFY(Messages::ApplyValue(QStringLiteral("isCallProblemx"), running));
        QVERIFY(!running.isCallProblem());
        QVERIFY(!Messages::ApplyValue(QStringLiteral("activate"), running));
    }

    void clearDataMessage_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("restart");
        QTest::addColumn<QStringList>("arguments");
        // Arguments are split at each semicolon and empty ones are kept, so "--a;;--b" gives
        // three. The unknown word after the space is ignored.
        QTest::newRow("complete") << "clearData restartAppFilePath/opt/ks/kavro-solvek "
                                     "restartAppDirPath/opt/ks restartAppArgs--a;;--b junk"
                                  << true << QStringList { "--a", "", "--b" };
        // A file path without its folder is not enough for a restart, though the message still
        // counts as a request to clear.
        QTest::newRow("no folder")
            << "clearData restartAppFilePath/opt/ks/kavro-solvek" << false << QStringList();
        QTest::newRow("nothing") << "clearData" << false << QStringList();
    }

    void clearDataMessage()
    {
        QFETCH(QString, message);
        QFETCH(bool, restart);
        QFETCH(QStringList, arguments);
        Config config;
        QVERIFY(Messages::IsClearData(message));
        QCOMPARE(Messages::ApplyClearData(message, config), restart);
        QCOMPARE(config.restartAppArgs(), arguments);
    }

    void clearingKeepsWhatIsNotTheClients()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
        // What survives shows the limits: in settings, a nested ini file and a file without
        // extension; in logs, a subfolder; in cache, a file and a folder with ".dat" in their
        // names, even when it is not the ending.
        const QStringList kept = { "settings/sub/deep.ini", "settings/noextension",
            "cache/queue.dat", "cache/old.dat.1/inner.txt", "sentry/keep.dat", "outside/file.txt",
            "logs/sub/kept.log" };
        const QStringList gone = { "settings/settings.ini", "settings/watchdog.ini",
            "cache/profile/chat.db", "cache/a.txt", "logs/kavro.log", "sentry/kavro-solvek/r.dmp",
            "web/cache/x.bin", "webdata/QtWebEngine/y.bin" };
        for (const QString &file : kept + gone)
            QVERIFY(touch(root + QLatin1Char('/') + file));
        // A link inside a folder that is emptied goes, what it points to stays.
        QVERIFY(
            QFile::link(root + QStringLiteral("/outside"), root + QStringLiteral("/cache/link")));

        DataCleaner::Folders folders;
        folders.settings = root + QStringLiteral("/settings");
        folders.cache = root + QStringLiteral("/cache");
        folders.logs = root + QStringLiteral("/logs");
        folders.crashDatabase = root + QStringLiteral("/sentry");
        folders.webCache = root + QStringLiteral("/web/cache");
        folders.webPersistentCache = root + QStringLiteral("/webdata/QtWebEngine");
        DataCleaner::Clear(folders, nullptr);

        for (const QString &file : kept)
            QVERIFY2(QFileInfo::exists(root + QLatin1Char('/') + file), qPrintable(file));
        for (const QString &file : gone)
            QVERIFY2(!QFileInfo::exists(root + QLatin1Char('/') + file), qPrintable(file));
        // exists() follows links and would also be false for a link whose target is gone, so the
        // link itself is examined.
        QVERIFY(!QFileInfo(root + QStringLiteral("/cache/link")).isSymLink());
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("/cache/profile")));
    }
};

QTEST_GUILESS_MAIN(RequestsTest)
#include "tst_requests.moc"
