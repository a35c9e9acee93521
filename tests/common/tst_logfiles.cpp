/*
 * Exercises the logger returned by GetLog4cpp() against real files: which outputs a record
 * reaches, how it is filtered and laid out, how files roll over, pause and get their permissions,
 * and when a property file takes over. init() gives each test function or data row its own folder;
 * a typical test then calls configure(), sends records with write() or the logging macros, and
 * reads the files back with readText() or readLines(). The logger object is shared by all the
 * tests, so cleanup() configures it without outputs before the next one starts.
 */
#include <QtTest/QtTest>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include <iostream>
#include <sstream>
#include <thread>
#include <vector>

#include "common/logger/logger.h"
#include "common/logger/logger_p.h"
#include "desktop/debugger.h"
#include "support/temphome.h"

KS_LOG_CATEGORY("addressbook")

using namespace common::logger;

namespace {

const char *g_mainChild = "main.sub";
const char *g_mainLookalike = "mainframe"; // shares the prefix, not the hierarchy

// The widths pad on the left: %6p turns DEBUG into " DEBUG" and %16c puts five spaces before
// "addressbook". The expression in shippedSetUpFansOutByCategory() counts on exactly this padding.
const QString ShippedFormat = QStringLiteral("%d{%Y.%m.%d %H:%M:%S.%l} [%5t] %6p: %16c: %m%n");
const QString Stamp = QStringLiteral(R"(\d{4}\.\d\d\.\d\d \d\d:\d\d:\d\d\.\d{3})");

// Bit flags, combined with | into the appenders argument of configure(). When both file kinds are
// set, the rolling one wins, as the "rolling before plain" row shows.
enum Appenders { Console = 1, Debugger = 2, PlainFile = 4, RollingFile = 8 };
// Also bit flags. The two low ones add a suffix to the message; the three high ones choose the
// layout, with Pattern taking precedence over Basic and Basic over Simple.
enum Layouts { SourcePosition = 1, FunctionName = 2, Pattern = 256, Simple = 512, Basic = 1024 };

// A file that is missing or cannot be opened gives an empty string, just as an empty file does.
// Tests that care about the difference check QFileInfo::exists() as well.
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Skipping empty parts drops the piece after the final newline, so the size is the number of
// records. Blank lines inside a file vanish too and would not be noticed.
QStringList readLines(const QString &path)
{
    return readText(path).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Redirects a standard stream into a buffer for the lifetime of the object.
class StreamCapture
{
public:
    explicit StreamCapture(std::ostream &stream)
        : m_stream(stream)
    {
        // The stream writes into m_buffer from here on. The old buffer has to be put back before
        // m_buffer dies, or the global stream would be left pointing at a destroyed buffer; the
        // destructor does so.
        m_previous = m_stream.rdbuf(m_buffer.rdbuf());
    }
    ~StreamCapture() { m_stream.rdbuf(m_previous); }
    // Can be called while the capture is still running; it returns everything written so far and
    // consumes nothing.
    QString text() const { return QString::fromStdString(m_buffer.str()); }

private:
    std::ostream &m_stream;
    std::stringstream m_buffer;
    std::streambuf *m_previous;
};

// Whether this process holds a descriptor open on a file of that path.
bool holdsOpen(const QString &path)
{
    // The canonical path is empty for a file that does not exist, so the result is then false. Ask
    // before a file is renamed or removed, otherwise the answer proves nothing about the
    // descriptor.
    const QString target = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    // Each entry of this folder is a symbolic link named after a descriptor. QDir::System keeps
    // the ones that lead to pipes, sockets or deleted files in the list as well.
    const auto entries = fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &fd : entries) {
        const QString link = QFile::symLinkTarget(fds.filePath(fd));
        if (!target.isEmpty() && link == target)
            return true;
    }
    return false;
}

} // namespace

class TestLogFiles : public QObject
{
    Q_OBJECT

    kstest::TempHome m_home;
    // One logger for the whole run, so its configuration carries over from test to test unless it
    // is replaced.
    ILogger *const m_log = GetLog4cpp();
    QString m_dir;

    QString file(const QString &name) const { return m_dir + QLatin1Char('/') + name; }

    // Requires Configure() to succeed. QVERIFY returns from this helper only: a failure is
    // recorded, but the calling test goes on. The defaults give 1 MiB per file and four backups,
    // which is enough to keep files from rolling in tests that do not ask for it.
    void configure(int level, int appenders, int layouts, const QString &format,
        const QString &configFile = {}, const QString &logFile = {},
        const QString &mainLogFile = {}, quint64 size = 1 << 20, int backups = 4)
    {
        QVERIFY(m_log->Configure(level, appenders, layouts, format, QStringLiteral("QT"),
            configFile, logFile, mainLogFile, size, backups));
    }

    // Builds a record directly, without the level check of the logging macros, so the logger
    // itself has to filter. The category is the address of a variable holding the name; a null
    // address stands for the root category. The temporary Message hands its record over when it is
    // destroyed at the end of the statement.
    void write(const char *const *category, int level, const QString &text)
    {
        Message(m_log, category, level, __FILE__, Q_FUNC_INFO, __LINE__).stream() << text;
    }

private slots:
    void init()
    {
        QVERIFY(m_home.isValid());
        QString name = QString::fromLatin1(QTest::currentTestFunction());
        if (QTest::currentDataTag())
            name += QLatin1Char('-') + QString::fromLatin1(QTest::currentDataTag());
        // Data tags contain spaces and apostrophes, so each run of other characters becomes one
        // underscore: "levelFilters-info drops debug" gives the folder
        // levelFilters_info_drops_debug. Two rows whose tags differ only in such characters would
        // share a folder and see each other's files.
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        m_dir = m_home.path() + QStringLiteral("/logs/") + name;
        QVERIFY(QDir().mkpath(m_dir));
    }

    void cleanup()
    {
        // No outputs: closes every file the test opened.
        m_log->Configure(Debug, 0, 0, {}, {}, {}, {}, {}, 0, 0);
    }

    // Sends one record for each kind of category and checks where it lands: the full log and the
    // console get all five, the main log only "main" and its child.
    void shippedSetUpFansOutByCategory()
    {
        StreamCapture console(std::cout);
        StreamCapture debugger(std::cerr);
        configure(Debug, Console | Debugger | RollingFile, Pattern, ShippedFormat, {},
            file("client.log"), file("ks_main.log"));
        // Has to be the first record, because the check of the complete line below looks at the
        // first line of client.log.
        write(&ks_logCategory, Debug, QStringLiteral("from-addressbook"));
        write(&ks_logMainCategory, Info, QStringLiteral("from-main"));
        write(&g_mainChild, Warning, QStringLiteral("from-main-child"));
        write(&g_mainLookalike, Error, QStringLiteral("from-lookalike"));
        write(nullptr, Notice, QStringLiteral("from-root"));

        const QStringList all = { "from-addressbook", "from-main", "from-main-child",
            "from-lookalike", "from-root" };
        const QString mainLog = readText(file("client.log"));
        for (const QString &text : all) {
            QVERIFY2(mainLog.contains(text), qPrintable(text));
            QVERIFY2(console.text().contains(text), qPrintable(text));
        }
        // Two lines are "main" and "main.sub". A plain prefix comparison would let "mainframe" in
        // as well and give three.
        QCOMPARE(readLines(file("ks_main.log")).size(), 2);
        const QString shortLog = readText(file("ks_main.log"));
        QVERIFY(shortLog.contains(QStringLiteral("from-main")));
        QVERIFY(shortLog.contains(QStringLiteral("from-main-child")));

        // The debugger output stays silent unless a debugger is attached.
        QCOMPARE(
            debugger.text().contains(QStringLiteral("from-main")), desktop::IsDebuggerPresent());

        const QRegularExpression line(QStringLiteral(R"(^%1 \[ *\d+\]  DEBUG:      addressbook: )"
                                                     R"(from-addressbook$)")
                                          .arg(Stamp));
        QVERIFY2(line.match(readLines(file("client.log")).first()).hasMatch(),
            qPrintable(readLines(file("client.log")).first()));
    }

    // Smaller numbers are more severe, from 0 for fatal to 7 for debug, and a record passes when
    // its number is not above the configured level: 6 passes at 6, 7 does not. Levels outside the
    // range, here 9 and -1, behave like 7.
    void levelFilters_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("recordLevel");
        QTest::addColumn<bool>("written");
        QTest::newRow("info drops debug") << 6 << 7 << false;
        QTest::newRow("info keeps info") << 6 << 6 << true;
        QTest::newRow("error drops warning") << 3 << 4 << false;
        QTest::newRow("error keeps critical") << 3 << 2 << true;
        QTest::newRow("fatal keeps fatal") << 0 << 0 << true;
        QTest::newRow("fatal drops alert") << 0 << 1 << false;
        QTest::newRow("nine is debug") << 9 << 7 << true;
        QTest::newRow("negative is debug") << -1 << 7 << true;
    }

    void levelFilters()
    {
        QFETCH(int, level);
        QFETCH(int, recordLevel);
        QFETCH(bool, written);
        configure(level, RollingFile, Pattern, QStringLiteral("%c %m%n"), {}, file("all.log"),
            file("main.log"));
        write(&ks_logCategory, recordLevel, QStringLiteral("record"));
        write(&ks_logMainCategory, recordLevel, QStringLiteral("record"));
        const QStringList expected = written
            ? QStringList { QStringLiteral("addressbook record"), QStringLiteral("main record") }
            : QStringList();
        // Both categories go to the full log, but only the second record belongs in the main log,
        // hence two lines against one. For a dropped record a missing file and an empty one are
        // equally good.
        QCOMPARE(readLines(file("all.log")), expected);
        QCOMPARE(readLines(file("main.log")).size(), written ? 1 : 0);
    }

    // Routes Qt's own messages through the logger. Both the global logger and the global message
    // handler are swapped, because the handler has to be the one of the logger library instead of
    // QtTest's.
    void qtMessagesGoToTheDefaultCategory()
    {
        ILogger *previous = SetLogger(m_log);
        const QtMessageHandler testHandler = qInstallMessageHandler(detail::qtMessageHandler());

        configure(Info, RollingFile, Pattern, QStringLiteral("%c|%p|%m%n"), {}, file("info.log"));
        qWarning("qt-warning");
        qCritical("qt-critical");
        // Qt's info messages arrive with the debug level, so at Info this one is dropped together
        // with the qDebug() below. The second configuration lets the same message through, with
        // DEBUG as its priority.
        qInfo("qt-info");
        qDebug("qt-debug");

        configure(Debug, RollingFile, Pattern, QStringLiteral("%c|%p|%m%n"), {}, file("debug.log"));
        qInfo("qt-info");
        // The platform layers log through categories of their own names; Qt's stay "QT".
        const QLoggingCategory layer("common.idle");
        const QLoggingCategory qtOwn("qt.network.ssl");
        qCWarning(layer, "layer-warning");
        qCWarning(qtOwn, "qt-own-warning");

        // Both globals are put back before the comparisons, since a failing QCOMPARE returns at
        // once and would leave them swapped for the tests that follow.
        qInstallMessageHandler(testHandler);
        SetLogger(previous);

        QCOMPARE(readLines(file("info.log")),
            QStringList({ "QT|WARN|qt-warning", "QT|ERROR|qt-critical" }));
        QCOMPARE(readLines(file("debug.log")),
            QStringList({ "QT|DEBUG|qt-info", "common.idle|WARN|layer-warning",
                "QT|WARN|qt-own-warning" }));
    }

    // Each row pairs layout flags and a format with an expression for the first line. An empty
    // format or one with an unknown conversion falls back to the default line, and layouts other
    // than Pattern ignore the format.
    void layouts_data()
    {
        QTest::addColumn<int>("layouts");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("pattern");
        const QString defaultLine =
            QStringLiteral(R"(^%1   INFO \[ *\d+\] addressbook: payload$)").arg(Stamp);
        const QString basicLine = QStringLiteral(R"(^\d+ INFO addressbook : payload$)");
        // The cast is needed because the column is declared as int and QtTest insists on the exact
        // type. Combinations made with | are int already.
        QTest::newRow("custom pattern") << int(Pattern) << "%p|%c|%m%n"
                                        << "^INFO\\|addressbook\\|payload$";
        QTest::newRow("empty pattern is the default") << int(Pattern) << "" << defaultLine;
        QTest::newRow("broken pattern is the default") << int(Pattern) << "%q %m%n" << defaultLine;
        QTest::newRow("pattern first") << (Pattern | Simple | Basic) << "%m%n"
                                       << "^payload$";
        QTest::newRow("basic") << int(Basic) << "%m%n" << basicLine;
        QTest::newRow("basic before simple") << (Basic | Simple) << "" << basicLine;
        QTest::newRow("simple") << int(Simple) << "%m%n"
                                << "^INFO    : payload$";
        QTest::newRow("none keeps the appender's own") << 0 << "%m%n" << basicLine;
        // The position is appended to the message itself, so "%m" already contains it: "payload
        // (file: .../tst_logfiles.cpp(N))".
        QTest::newRow("source position") << (Pattern | SourcePosition) << "%m%n"
                                         << R"(^payload \(file: \S*tst_logfiles\.cpp\(\d+\)\)$)";
        // The function in the suffix is write(), where the record is built, and not the test that
        // calls it.
        QTest::newRow("function name")
            << (Pattern | SourcePosition | FunctionName) << "%m%n"
            << R"(^payload \(\S.*write.*: file: \S*tst_logfiles\.cpp\(\d+\)\)$)";
        QTest::newRow("function name needs the position") << (Pattern | FunctionName) << "%m%n"
                                                          << "^payload$";
    }

    void layouts()
    {
        QFETCH(int, layouts);
        QFETCH(QString, format);
        QFETCH(QString, pattern);
        configure(Debug, PlainFile, layouts, format, {}, file("layout.log"), file("main.log"));
        // The order matters: the expression is matched against the first line, and the last line
        // is the one that also goes to main.log.
        write(&ks_logCategory, Info, QStringLiteral("payload"));
        write(&ks_logMainCategory, Info, QStringLiteral("payload"));
        const QStringList lines = readLines(file("layout.log"));
        QCOMPARE(lines.size(), 2);
        QVERIFY2(
            QRegularExpression(pattern).match(lines.first()).hasMatch(), qPrintable(lines.first()));
        // Every output has the same layout.
        QCOMPARE(readLines(file("main.log")).first().size(), QString(lines.last()).size());
    }

    // A negative number of backups still leaves one, and a plain file ignores both the size limit
    // and the number of backups.
    void filesRollOverWithBackups_data()
    {
        QTest::addColumn<int>("appenders");
        QTest::addColumn<int>("backups");
        QTest::addColumn<int>("expectedBackups");
        QTest::newRow("rolling") << int(RollingFile) << 2 << 2;
        QTest::newRow("rolling before plain") << (RollingFile | PlainFile) << 3 << 3;
        QTest::newRow("negative backups act as one") << int(RollingFile) << -1 << 1;
        QTest::newRow("plain file never rolls") << int(PlainFile) << 2 << 0;
    }

    // Each record takes 11 bytes, ten characters and a newline. A file rolls once it has reached
    // 200 bytes, which is after 19 records or 209 bytes. 100 records therefore roll five times and
    // leave five lines in the current file; with two backups 2 * 19 + 5 = 43 records survive, from
    // record-057 on.
    void filesRollOverWithBackups()
    {
        QFETCH(int, appenders);
        QFETCH(int, backups);
        QFETCH(int, expectedBackups);
        const int size = 200;
        configure(Debug, appenders, Pattern, QStringLiteral("%m%n"), {}, file("roll.log"),
            file("short.log"), size, backups);
        QStringList written;
        for (int i = 0; i < 100; ++i) {
            // Padding the number to three digits keeps all records the same length, on which the
            // size limits below depend.
            written << QStringLiteral("record-%1").arg(i, 3, 10, QLatin1Char('0'));
            write(&ks_logMainCategory, Info, written.last());
        }

        // The files, oldest first, hold an unbroken tail of what was written.
        const auto check = [&](const QString &name, int count) {
            QStringList kept;
            // The highest suffix is the oldest file, so counting down collects the lines in the
            // order they were written.
            for (int i = count; i >= 1; --i) {
                const QString backup = file(name) + QLatin1Char('.') + QString::number(i);
                QVERIFY2(QFileInfo::exists(backup), qPrintable(backup));
                // The record that crosses the limit is still written to the old file. A backup is
                // therefore at least the limit long and exceeds it by less than one 11-byte
                // record.
                QVERIFY(QFileInfo(backup).size() >= size);
                QVERIFY(QFileInfo(backup).size() < size + 11);
                kept << readLines(backup);
            }
            // Nothing beyond the allowed backups may be left; with a count of 0 this means that
            // there is no ".1" at all.
            QVERIFY(!QFileInfo::exists(file(name) + QLatin1Char('.') + QString::number(count + 1)));
            kept << readLines(file(name));
            if (count > 0)
                QVERIFY(QFileInfo(file(name)).size() < size);
            // Rolling may lose records only from the start. Whatever was kept has to equal the
            // same number of records at the end of the written list, without gaps or repeats.
            QCOMPARE(kept, written.mid(written.size() - kept.size()));
            if (count == 0)
                QCOMPARE(kept, written);
        };
        check(QStringLiteral("roll.log"), expectedBackups);
        // The main log rolls with exactly one backup in every row, whatever number was configured
        // and even when the full log is a plain file.
        check(QStringLiteral("short.log"), 1);
    }

    void logFilesAreTheOwnersOnly_data()
    {
        QTest::addColumn<int>("appenders");
        QTest::newRow("plain") << int(PlainFile);
        QTest::newRow("rolling") << int(RollingFile);
    }

    void logFilesAreTheOwnersOnly()
    {
        QFETCH(int, appenders);
        // A file left readable by an older version is tightened too.
        QFile old(file("client.log"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Adds read access for group and others before the logger opens the file, so creating new
        // files with tight permissions is not enough to pass.
        QVERIFY(old.setPermissions(old.permissions() | QFile::ReadGroup | QFile::ReadOther));
        old.close();

        configure(Debug, appenders, Pattern, QStringLiteral("%m%n"), {}, file("client.log"),
            file("ks_main.log"), 200, 2);
        // The records add up to 390 bytes, so the main log passes its limit of 200 and
        // ks_main.log.1 exists in both rows. That brings a backup and a file created by rolling
        // into the check.
        for (int i = 0; i < 40; ++i)
            write(&ks_logMainCategory, Info, QStringLiteral("record %1").arg(i));

        const QStringList files = QDir(m_dir).entryList(QDir::Files);
        QVERIFY(files.contains(QStringLiteral("client.log")));
        QVERIFY(files.contains(QStringLiteral("ks_main.log.1")));
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
            QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        for (const QString &name : files)
            QVERIFY2((QFileInfo(file(name)).permissions() & others) == QFile::Permissions(),
                qPrintable(name));
    }

    void propertyFileReplacesTheSetUp_data()
    {
        QTest::addColumn<QString>("properties");
        QTest::addColumn<bool>("used");
        // The %1 stands for the path of the output file, which is not known until the test itself
        // runs and fills it in.
        const QString appender =
            QStringLiteral("log4cpp.appender.A=org.apache.log4j.FileAppender\n"
                           "log4cpp.appender.A.fileName=%1\n"
                           "log4cpp.appender.A.layout=org.apache.log4j.PatternLayout\n"
                           "log4cpp.appender.A.layout.ConversionPattern=from-file %c %m%n\n");
        QTest::newRow("valid") << "log4cpp.rootCategory=DEBUG, A\n" + appender << true;
        // Here main is more talkative than the root: its debug record is written through the
        // inherited appender, while the one from addressbook stops at ERROR.
        QTest::newRow("main category below root")
            << "log4cpp.rootCategory=ERROR, A\nlog4cpp.category.main=DEBUG\n" + appender << true;
        // A null string means that no file is written at all, which differs from an empty file.
        QTest::newRow("missing") << QString() << false;
        QTest::newRow("no root category") << appender << false;
        QTest::newRow("unknown priority") << "log4cpp.rootCategory=LOUD, A\n" + appender << false;
        QTest::newRow("unknown appender type")
            << "log4cpp.rootCategory=DEBUG, A\n"
               "log4cpp.appender.A=org.apache.log4j.NoSuchAppender\n"
            << false;
        // The root category is set up before the second one fails.
        QTest::newRow("fails half-way")
            << "log4cpp.rootCategory=DEBUG, A\nlog4cpp.category.x=DEBUG, B\n" + appender << false;
    }

    // Tries each property file twice: alone, where the result tells whether it was accepted, and
    // then together with built-in settings, which must be ignored when the file is good and used
    // in full when it is not.
    void propertyFileReplacesTheSetUp()
    {
        QFETCH(QString, properties);
        QFETCH(bool, used);
        const QString config = file(QStringLiteral("log.config"));
        if (!properties.isNull()) {
            // The file object lives only inside this block, so the contents are flushed and closed
            // before the logger reads them.
            QFile out(config);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(QString(properties)
                          .replace(QStringLiteral("%1"), file(QStringLiteral("from-file.log")))
                          .toUtf8());
        }
        QCOMPARE(m_log->ConfigureFromFile(config), used);

        StreamCapture console(std::cout);
        configure(Debug, Console | RollingFile, Pattern, QStringLiteral("built-in %c %m%n"), config,
            file("built-in.log"), file("main.log"));
        write(&ks_logCategory, Debug, QStringLiteral("payload"));
        write(&ks_logMainCategory, Debug, QStringLiteral("payload"));

        if (used) {
            QVERIFY(!QFileInfo::exists(file("built-in.log")));
            QVERIFY(!QFileInfo::exists(file("main.log")));
            QVERIFY(console.text().isEmpty());
            const QStringList lines = readLines(file("from-file.log"));
            QVERIFY(lines.contains(QStringLiteral("from-file main payload")));
            // The word ERROR appears only in the row with the stricter root category, so it tells
            // whether the addressbook record should be missing.
            QCOMPARE(lines.contains(QStringLiteral("from-file addressbook payload")),
                !properties.contains(QStringLiteral("ERROR")));
        } else {
            QCOMPARE(readLines(file("built-in.log")),
                QStringList({ "built-in addressbook payload", "built-in main payload" }));
            QCOMPARE(readLines(file("main.log")), QStringList({ "built-in main payload" }));
            QCOMPARE(console.text(), readText(file("built-in.log")));
            // After a failed file, even one that was partly applied, none of its appenders may
            // still receive records.
            QVERIFY(readText(file("from-file.log")).isEmpty());
        }
    }

    // Counts how often the streamed argument is evaluated. The macros have to skip the whole
    // expression when the level is off, so an expensive argument costs nothing then.
    void levelIsCheckedBeforeTheRecordIsBuilt()
    {
        ILogger *previous = SetLogger(m_log);
        int built = 0;
        const auto text = [&built](const char *what) {
            ++built;
            return QString::fromLatin1(what);
        };
        configure(Info, RollingFile, Pattern, QStringLiteral("%c|%m%n"), {}, file("built-in.log"));
        LOG_DEBUG() << text("below");
        LOG_INFO() << text("at");
        QCOMPARE(built, 1);

        // A category of a property file may let through what the root does not.
        const QString config = file(QStringLiteral("levels.config"));
        QFile out(config);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("log4cpp.rootCategory=INFO, A\n"
                  "log4cpp.category.addressbook=DEBUG\n"
                  "log4cpp.appender.A=org.apache.log4j.FileAppender\n"
                  "log4cpp.appender.A.fileName=" +
            QFile::encodeName(file("from-file.log")) +
            "\n"
            "log4cpp.appender.A.layout=org.apache.log4j.PatternLayout\n"
            "log4cpp.appender.A.layout.ConversionPattern=%c|%m%n\n");
        // The object stays in scope until the end of the test, so it has to be closed by hand for
        // the text to be on disk when configure() reads it.
        out.close();
        configure(Info, RollingFile, Pattern, {}, config);
        // The root stops at INFO, but addressbook has DEBUG of its own, so this record has to be
        // built and written. The check must therefore ask for the category's level and not the
        // root's. The next record goes to main, which inherits INFO, and is dropped.
        LOG_DEBUG() << text("category-debug");
        LOGM_DEBUG() << text("main-debug");
        SetLogger(previous);

        QCOMPARE(readLines(file("built-in.log")), QStringList({ "addressbook|at" }));
        QCOMPARE(readLines(file("from-file.log")), QStringList({ "addressbook|category-debug" }));
    }

    void emptyConfigurationPathIsNotAFile() { QVERIFY(!m_log->ConfigureFromFile(QString())); }

    void reconfigureReplacesTheOutputs()
    {
        StreamCapture console(std::cout);
        configure(Debug, Console | RollingFile, Pattern, QStringLiteral("%m%n"), {},
            file("first.log"), file("first-main.log"));
        configure(Debug, Console | RollingFile, Pattern, QStringLiteral("%m%n"), {},
            file("second.log"), file("second-main.log"));
        write(&ks_logMainCategory, Info, QStringLiteral("once"));
        // A console output left over from the first configuration would print the line twice.
        QCOMPARE(console.text(), QStringLiteral("once\n"));
        QVERIFY(readText(file("first.log")).isEmpty());
        QVERIFY(readText(file("first-main.log")).isEmpty());
        QVERIFY(!holdsOpen(file("first.log")));
        QCOMPARE(readLines(file("second.log")), QStringList({ "once" }));
        QCOMPARE(readLines(file("second-main.log")), QStringList({ "once" }));
    }

    void unopenableLogFileLeavesTheOtherOutputs()
    {
        StreamCapture console(std::cout);
        // The folder does not exist, so this file cannot be opened. configure() still expects
        // success, and the remaining outputs have to work.
        configure(Debug, Console | RollingFile, Pattern, QStringLiteral("%m%n"), {},
            file("no/such/folder/x.log"), file("main.log"));
        write(&ks_logMainCategory, Info, QStringLiteral("still here"));
        QCOMPARE(console.text(), QStringLiteral("still here\n"));
        QCOMPARE(readLines(file("main.log")), QStringList({ "still here" }));
    }

    // Follows one record before, one during and one after a pause. The record sent during the
    // pause is lost: it is neither written nor kept for later.
    void pausingReleasesTheFiles()
    {
        const QString log = file("client.log");
        const QString shortLog = file("ks_main.log");
        configure(Debug, RollingFile, Pattern, QStringLiteral("%m%n"), {}, log, shortLog);
        write(&ks_logMainCategory, Info, QStringLiteral("before"));
        QVERIFY(holdsOpen(log));
        QVERIFY(holdsOpen(shortLog));

        m_log->EnableFileAppenders(false);
        // Pausing twice and resuming twice must act like doing it once; the calls are not counted,
        // so a single resume would also end the pause.
        m_log->EnableFileAppenders(false);
        // Checked while the files still have their names, because holdsOpen() returns false for a
        // path that is gone.
        QVERIFY(!holdsOpen(log));
        QVERIFY(!holdsOpen(shortLog));
        // Another process takes the files away while they are paused.
        QVERIFY(QFile::rename(log, log + QStringLiteral(".taken")));
        QVERIFY(QFile::rename(shortLog, shortLog + QStringLiteral(".taken")));
        write(&ks_logMainCategory, Info, QStringLiteral("paused"));
        QVERIFY(!QFileInfo::exists(log));
        QVERIFY(!QFileInfo::exists(shortLog));

        m_log->EnableFileAppenders(true);
        m_log->EnableFileAppenders(true);
        write(&ks_logMainCategory, Info, QStringLiteral("after"));
        for (const QString &path : { log, shortLog }) {
            QCOMPARE(readLines(path + QStringLiteral(".taken")), QStringList({ "before" }));
            // The files are opened anew by path on resuming, so fresh ones appear instead of the
            // renamed ones growing.
            QCOMPARE(readLines(path), QStringList({ "after" }));
        }
    }

    // Without a full log file the pause has no effect at all, so even the main log stays open and
    // keeps receiving records.
    void pausingWithoutALogFileDoesNothing()
    {
        StreamCapture console(std::cout);
        configure(Debug, Console, Pattern, QStringLiteral("%m%n"), {}, {}, file("main.log"));
        m_log->EnableFileAppenders(false);
        write(&ks_logMainCategory, Info, QStringLiteral("kept"));
        QCOMPARE(console.text(), QStringLiteral("kept\n"));
        QCOMPARE(readLines(file("main.log")), QStringList({ "kept" }));
    }

    void threadsWriteWholeLines()
    {
        // With 64 MiB per file nothing rolls over, so all the lines can be counted in one place.
        configure(Debug, RollingFile, Pattern, QStringLiteral("%m%n"), {}, file("threads.log"),
            file("main.log"), quint64(64) << 20);
        const int threads = 8;
        const int records = 250;
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            // The thread number is captured by value, since the loop variable changes while the
            // threads run.
            workers.emplace_back([this, t] {
                for (int i = 0; i < records; ++i) {
                    const char *const *category = i % 2 ? &ks_logMainCategory : &ks_logCategory;
                    write(category, Info, QStringLiteral("thread-%1-record-%2").arg(t).arg(i));
                }
            });
        }
        // All the threads must be joined before the files are read, and before the vector is
        // destroyed: destroying a thread that is still joinable ends the program.
        for (std::thread &worker : workers)
            worker.join();

        const QStringList lines = readLines(file("threads.log"));
        QCOMPARE(lines.size(), threads * records);
        const QRegularExpression whole(QStringLiteral("^thread-\\d-record-\\d+$"));
        for (const QString &line : lines)
            QVERIFY2(whole.match(line).hasMatch(), qPrintable(line));
        // Odd record numbers go to main, so it gets 1000 of the 2000 records.
        QCOMPARE(readLines(file("main.log")).size(), threads * records / 2);
    }
};

QTEST_GUILESS_MAIN(TestLogFiles)
#include "tst_logfiles.moc"
