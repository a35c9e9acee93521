/*
 * Checks the path of a record from the logging macros through Message to the current logger, and
 * the two-way link with Qt's message system. Most tests install a CapturingLogger, which takes the
 * place of the global logger while it exists, and look at the records it collected. The others use
 * the default Logger, which writes through Qt's message functions. Tests that swap the global
 * logger or the message handler have to put it back, as both are shared by the whole process.
 */
#include <QtTest/QtTest>

#include "common/logger/defaultlogger.h"
#include "common/logger/logger.h"
#include "common/logger/logger_p.h"
#include "support/capturinglogger.h"
#include "support/qtmessagecapture.h"

KS_LOG_CATEGORY("common.test")

using namespace common::logger;

class TestLogger : public QObject
{
    Q_OBJECT

private slots:
    void recordCarriesItsFields()
    {
        kstest::CapturingLogger capture;
        // This has to stay directly above the logging statement, as it works out that statement's
        // line number.
        const int line = __LINE__ + 1;
        LOG_WARN() << "value " << 42;
        const auto records = capture.records();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].level, int(Warning));
        QCOMPARE(records[0].category, QStringLiteral("common.test"));
        QCOMPARE(records[0].text, QStringLiteral("value 42"));
        QCOMPARE(records[0].line, line);
        QVERIFY(records[0].file.endsWith(QStringLiteral("tst_logger.cpp")));

        LOGM_INFO() << "main";
        QCOMPARE(capture.records().last().category, QStringLiteral("main"));
    }

    // The capturing logger accepts levels up to 100, so it is not the one that drops level 8; the
    // record is stopped before it gets there. 7 is the highest level that passes.
    void levelEightNeverReachesTheLogger()
    {
        kstest::CapturingLogger capture(100);
        KS_LOG_TO(ks_logCategory, 8) << "never";
        KS_LOG_TO(ks_logCategory, 7) << "always";
        QCOMPARE(capture.records().size(), 1);
        QCOMPARE(capture.records()[0].text, QStringLiteral("always"));
    }

    void recordKeepsTheLoggerItWasBuiltWith()
    {
        kstest::CapturingLogger first;
        {
            // The logger is fixed when the record is built, and delivery happens in the
            // destructor. Locals die in reverse order, so `second` goes first and the record is
            // then delivered to `first`, although another logger was current in between.
            Message record(GetLogger(), &ks_logCategory, Error, __FILE__, Q_FUNC_INFO, __LINE__);
            record.stream() << "late";
            kstest::CapturingLogger second;
            QCOMPARE(GetLogger(), &second);
            // destroyed after `second` is gone, but belongs to `first`
            QVERIFY(second.records().isEmpty());
        }
        QCOMPARE(first.records().size(), 1);
    }

    void setLoggerReturnsThePrevious()
    {
        ILogger *original = GetLogger();
        kstest::CapturingLogger capture;
        // Constructing the capture already installed it, so installing it again returns the
        // capture itself.
        QCOMPARE(SetLogger(&capture), &capture);
        QCOMPARE(SetLogger(original), &capture);
        QCOMPARE(GetLogger(), original);
        SetLogger(&capture); // let the destructor restore the original
    }

    void nullLoggerDropsRecords()
    {
        kstest::CapturingLogger capture;
        int built = 0;
        const auto text = [&built] {
            ++built;
            return QStringLiteral("vanishes");
        };
        SetLogger(nullptr);
        QCOMPARE(GetLogger(), nullptr);
        LOG_ERROR() << text();
        LOGM_ERROR() << text();
        // Installed again before the checks, which also shows that records dropped in the meantime
        // are not delivered late.
        SetLogger(&capture);
        // Nothing was built, and nothing reached the logger installed before or after.
        QCOMPARE(built, 0);
        QVERIFY(capture.records().isEmpty());
    }

    void levelIsCheckedBeforeTheRecordIsBuilt()
    {
        int built = 0;
        const auto text = [&built] {
            ++built;
            return QStringLiteral("built");
        };
        Logger quiet; // the default logger of a fresh process passes nothing
        ILogger *previous = SetLogger(&quiet);
        LOG_ERROR() << text();
        // Now the logger passes warnings and worse, so the info record below is still skipped
        // unbuilt.
        quiet.SetLevel(Warning);
        LOG_INFO() << text();
        QCOMPARE(built, 0);
        SetLogger(previous);

        // A logger that filters only as records arrive gets every one.
        kstest::CapturingLogger capture(Warning);
        LOG_DEBUG() << text();
        QCOMPARE(built, 1);
        QVERIFY(capture.records().isEmpty());
    }

    void loggingRulesSwitchCategories()
    {
        kstest::CapturingLogger capture;
        const char *muted = "common.muted.area";
        int built = 0;
        const auto text = [&built](const char *value) {
            ++built;
            return QString::fromLatin1(value);
        };
        // The rule covers only the debug messages of categories below common.muted. The warning
        // from the same category and debug output from elsewhere still pass.
        QLoggingCategory::setFilterRules(QStringLiteral("common.muted.*.debug=false"));
        KS_LOG_TO(muted, Debug) << text("muted debug");
        KS_LOG_TO(muted, Warning) << text("muted warning");
        LOG_DEBUG() << text("other debug");
        // Clearing the rules affects a category that has been used already, so the result of the
        // earlier check must not be remembered for good. It also keeps the rule out of later
        // tests.
        QLoggingCategory::setFilterRules(QString());
        KS_LOG_TO(muted, Debug) << text("debug again");

        QStringList texts;
        for (const auto &record : capture.records())
            texts << record.text;
        QCOMPARE(texts,
            QStringList({ QStringLiteral("muted warning"), QStringLiteral("other debug"),
                QStringLiteral("debug again") }));
        QCOMPARE(built, 3); // a switched-off record is not built
    }

    // Qt's info type is mapped to Debug and not to Info. There is no row for QtFatalMsg, because
    // qFatal() would end the test program.
    void qtMessagesMapToLevels_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("level");
        QTest::newRow("debug") << int(QtDebugMsg) << int(Debug);
        QTest::newRow("info is debug") << int(QtInfoMsg) << int(Debug);
        QTest::newRow("warning") << int(QtWarningMsg) << int(Warning);
        QTest::newRow("critical") << int(QtCriticalMsg) << int(Error);
    }

    void qtMessagesMapToLevels()
    {
        QFETCH(int, type);
        QFETCH(int, level);
        kstest::CapturingLogger capture;
        // QtTest installs its own handler; put kscommon's back for this case.
        const QtMessageHandler testHandler = qInstallMessageHandler(detail::qtMessageHandler());
        QMessageLogger qt(__FILE__, __LINE__, Q_FUNC_INFO);
        switch (type) {
        case QtDebugMsg:
            qt.debug("from qt");
            break;
        case QtInfoMsg:
            qt.info("from qt");
            break;
        case QtWarningMsg:
            qt.warning("from qt");
            break;
        case QtCriticalMsg:
            qt.critical("from qt");
            break;
        }
        // QtTest's handler goes back before the comparisons, so that it is in place even when one
        // of them fails.
        qInstallMessageHandler(testHandler);
        const auto found = capture.find(QStringLiteral("from qt"));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0].level, level);
    }

    void defaultLoggerDropsEverythingUntilGivenALevel()
    {
        Logger logger;
        QCOMPARE(logger.Level(), int(Off));
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        // Fatal is the most severe level, so a logger that drops it at Off drops the others too.
        Message(&logger, &ks_logCategory, Fatal, __FILE__, Q_FUNC_INFO, __LINE__).stream() << "x";
    }

    // Everything from Fatal to Error becomes a critical message, so Qt's fatal type, which would
    // abort, is not used. Notice and Info both become Qt info messages; the way back differs,
    // since an incoming info message counts as Debug.
    void defaultLoggerMapsLevelsAndStampsRecords_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("type");
        QTest::newRow("fatal") << int(Fatal) << int(QtCriticalMsg);
        QTest::newRow("alert") << int(Alert) << int(QtCriticalMsg);
        QTest::newRow("critical") << int(Critical) << int(QtCriticalMsg);
        QTest::newRow("error") << int(Error) << int(QtCriticalMsg);
        QTest::newRow("warning") << int(Warning) << int(QtWarningMsg);
        QTest::newRow("notice") << int(Notice) << int(QtInfoMsg);
        QTest::newRow("info") << int(Info) << int(QtInfoMsg);
        QTest::newRow("debug") << int(Debug) << int(QtDebugMsg);
    }

    void defaultLoggerMapsLevelsAndStampsRecords()
    {
        QFETCH(int, level);
        QFETCH(int, type);
        Logger logger;
        logger.SetLevel(Debug);
        // The record's time stamp must lie between this moment and the one taken after writing.
        // Both are precise to the millisecond, like the stamp, so equal values are allowed.
        const QDateTime before = QDateTime::currentDateTime();
        // Declared outside the block so that the records outlive the capture.
        QList<kstest::QtMessageCapture::Record> written;
        {
            kstest::QtMessageCapture capture;
            Message(&logger, &ks_logCategory, level, __FILE__, Q_FUNC_INFO, __LINE__).stream()
                << "payload";
            written = capture.records();
        }
        const QDateTime after = QDateTime::currentDateTime();

        QCOMPARE(written.size(), 1);
        QCOMPARE(int(written[0].type), type);
        QCOMPARE(written[0].category, QStringLiteral("common.test"));
        // The local time to the millisecond, a colon, then the text.
        static const QRegularExpression form(
            QStringLiteral(R"(^(\d{4}\.\d\d\.\d\d \d\d:\d\d:\d\d\.\d{3}): payload$)"));
        const QRegularExpressionMatch match = form.match(written[0].text);
        QVERIFY2(match.hasMatch(), qPrintable(written[0].text));
        const QDateTime stamp =
            QDateTime::fromString(match.captured(1), QStringLiteral("yyyy.MM.dd HH:mm:ss.zzz"));
        QVERIFY(stamp.isValid());
        QVERIFY2(before <= stamp && stamp <= after, qPrintable(match.captured(1)));
    }

    void defaultLoggerWritesThroughQtWithoutLooping()
    {
        kstest::CapturingLogger capture; // Qt messages would come back here if they looped
        Logger logger;
        logger.SetLevel(Debug);
        // With this handler in place, a message that the logger writes through Qt could come back
        // as a new record for the current logger, which is the capture. An empty capture shows
        // that the circle is broken.
        const QtMessageHandler testHandler = qInstallMessageHandler(detail::qtMessageHandler());
        Message(&logger, &ks_logCategory, Warning, nullptr, nullptr, 0).stream() << "payload";
        qInstallMessageHandler(testHandler);
        QVERIFY(capture.records().isEmpty());
    }

    // Flag 1 adds the file and line, flag 2 the function in front of them. Without a file the
    // suffix is empty, even when the function is known.
    void sourceLocationSuffix_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("file and line") << QByteArray("a/b.cpp") << 1 << " (file: a/b.cpp(70))";
        QTest::newRow("with function") << QByteArray("a/b.cpp") << 3 << " (f(): file: a/b.cpp(70))";
        QTest::newRow("no file") << QByteArray() << 3 << QString();
    }

    void sourceLocationSuffix()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, flags);
        QFETCH(QString, suffix);
        // A null logger is enough here, as the record only carries the fields. The file needs the
        // explicit null, because constData() of a null QByteArray points to an empty string
        // instead.
        Message record(
            nullptr, nullptr, Debug, file.isNull() ? nullptr : file.constData(), "f()", 70);
        QCOMPARE(SourceLocationSuffix(&record, flags), suffix);
    }
};

QTEST_GUILESS_MAIN(TestLogger)
#include "tst_logger.moc"
