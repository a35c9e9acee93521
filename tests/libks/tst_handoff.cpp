/*
 * Checks the command lines with which the program hands work to its helper programs: the updater,
 * the data cleaner and the report tool. HandOffCommands turns a set of installation paths into a
 * program, a working folder and an argument list, and the tests compare these as text without
 * starting anything. One test needs real folders, because it asks whether a path lies inside the
 * installation.
 */
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include "libks/app/handoff.h"

using ks::app::HandOff;
using ks::app::HandOffCommands;
using ks::app::HandOffPaths;

class TestHandOff : public QObject
{
    Q_OBJECT

private slots:
    void updater();
    void downloadedUpdater();
    void onlyFromInstallation_data();
    void onlyFromInstallation();
    void clearDataKeepsArgumentsApart();
    void reportArguments_data();
    void reportArguments();

private:
    // The braces fill HandOffPaths by position: executable, its folder, application folder, data
    // folder. A change in the order of its members would silently swap them here.
    static HandOffPaths Paths(const QString &root = QStringLiteral("/opt/ks"))
    {
        return { root + QStringLiteral("/bin/kavro-solvek"), root + QStringLiteral("/bin"),
            root + QStringLiteral("/application"), root + QStringLiteral("/data") };
    }
};

void TestHandOff::updater()
{
    const HandOff run = HandOffCommands::Updater(Paths(), { QStringLiteral("--first") });
    QCOMPARE(run.program, QStringLiteral("/opt/ks/bin/updater"));
    QCOMPARE(run.workingDir, QStringLiteral("/opt/ks/bin"));
    // The caller's own arguments come first. The quotes around each path are part of the
    // argument's text.
    QCOMPARE(run.arguments,
        QStringList({ "--first", "--check-update", "--pathToApp=\"/opt/ks/application\"",
            "--datapath=\"/opt/ks/data\"", "--executor=\"/opt/ks/bin/kavro-solvek\"" }));
}

void TestHandOff::downloadedUpdater()
{
    const HandOff run = HandOffCommands::DownloadedUpdater(Paths(), "/opt/ks/data/update/./pkg/");
    QCOMPARE(run.program, QStringLiteral("/opt/ks/data/update/pkg/updater"));
    QCOMPARE(run.workingDir, QStringLiteral("/opt/ks/data/update/pkg"));
    // The folder is passed on exactly as given, with "./" and the closing slash, while the program
    // and working folder above use the tidied path.
    QCOMPARE(
        run.arguments.first(), QStringLiteral("--pathToTmpDir=\"/opt/ks/data/update/./pkg/\""));
    QCOMPARE(run.arguments.mid(1),
        QStringList({ "--pathToApp=\"/opt/ks/application\"", "--datapath=\"/opt/ks/data\"",
            "--executor=\"/opt/ks/bin/kavro-solvek\"" }));
}

void TestHandOff::onlyFromInstallation_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("inside");

    QTest::newRow("data folder") << "data/update/pkg" << true;
    // This climbs from data out of the root to a folder the test does create, so the refusal comes
    // from its place and not from its absence.
    QTest::newRow("dot-dot out") << "data/../../elsewhere" << false;
    // The path starts with the same letters as the root, "ks", so comparing bare text prefixes
    // would wrongly accept it.
    QTest::newRow("sibling prefix") << "../ks-evil" << false;
    // It would lie inside the root but is never created, and a missing folder does not count as
    // inside.
    QTest::newRow("missing") << "data/none" << false;
}

void TestHandOff::onlyFromInstallation()
{
    QFETCH(QString, folder);
    QFETCH(bool, inside);
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("ks"));
    for (const char *path : { "ks/bin", "ks/data/update/pkg", "elsewhere", "ks-evil" })
        QVERIFY(QDir(dir.path()).mkpath(QLatin1String(path)));
    QCOMPARE(HandOffCommands::IsInsideInstallation(Paths(root), root + '/' + folder), inside);
}

void TestHandOff::clearDataKeepsArgumentsApart()
{
    const HandOff run = HandOffCommands::ClearData(
        Paths(), { QStringLiteral("/opt/ks/bin/kavro-solvek"), QStringLiteral("--callto=a;b") });
    QCOMPARE(run.program, QStringLiteral("/opt/ks/bin/kswatchdog"));
    QCOMPARE(run.workingDir, QStringLiteral("/opt/ks/bin"));
    // Each restart argument gets an option of its own, so the semicolon in "--callto=a;b" cannot
    // be taken for a separator.
    QCOMPARE(run.arguments,
        QStringList({ "--clearData", "--restartAppFilePath=\"/opt/ks/bin/kavro-solvek\"",
            "--restartAppArgs=\"/opt/ks/bin/kavro-solvek\"", "--restartAppArgs=\"--callto=a;b\"",
            "--restartAppDirPath=\"/opt/ks/bin\"", "--datapath=\"/opt/ks/data\"" }));
}

void TestHandOff::reportArguments_data()
{
    QTest::addColumn<bool>("crash");
    QTest::addColumn<QString>("userDataPath");
    QTest::addColumn<QString>("requestId");
    QTest::addColumn<bool>("callProblem");
    QTest::addColumn<QString>("callback");
    QTest::addColumn<QStringList>("arguments");

    // An empty data path and request id drop their options, while the call-problem flag is written
    // even when it is 0.
    QTest::newRow("user report, nobody signed in")
        << false << QString() << QString() << false << "Z.EROROV_1"
        << QStringList { "--isCallProblem=\"0\"", "--callback=\"Z.EROROV_1\"" };
    QTest::newRow("server report")
        << false << "/d/cache/p"
        << "42" << true << "Z.EROROV_1"
        << QStringList { "--userdatapath=\"/d/cache/p\"", "--logrequestid=\"42\"",
               "--isCallProblem=\"1\"", "--callback=\"Z.EROROV_1\"" };
    QTest::newRow("without crash handler") << false << QString() << QString() << false << QString()
                                           << QStringList { "--isCallProblem=\"0\"" };
    // CrashReportArguments() takes neither request id nor call flag, so "42" and true in this row
    // must leave no trace in the result.
    QTest::newRow("crash report") << true << "/d/cache/p"
                                  << "42" << true << "Z.EROROV_1"
                                  << QStringList { "--userdatapath=\"/d/cache/p\"",
                                         "--callback=\"Z.EROROV_1\"" };
}

void TestHandOff::reportArguments()
{
    QFETCH(bool, crash);
    QFETCH(QString, userDataPath);
    QFETCH(QString, requestId);
    QFETCH(bool, callProblem);
    QFETCH(QString, callback);
    QFETCH(QStringList, arguments);
    QCOMPARE(crash
            ? HandOffCommands::CrashReportArguments(userDataPath, callback)
            : HandOffCommands::ReportArguments(userDataPath, requestId, callProblem, callback),
        arguments);
}

QTEST_GUILESS_MAIN(TestHandOff)
#include "tst_handoff.moc"
