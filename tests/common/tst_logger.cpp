#include <QtTest/QtTest>

#include "common/logger/defaultlogger.h"
#include "common/logger/logger.h"
#include "common/logger/logger_p.h"
#include "support/capturinglogger.h"

KS_LOG_CATEGORY("common.test")

using namespace common::logger;

class TestLogger : public QObject
{
    Q_OBJECT

private slots:
    void recordCarriesItsFields()
    {
        kstest::CapturingLogger capture;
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
        QCOMPARE(SetLogger(&capture), &capture);
        QCOMPARE(SetLogger(original), &capture);
        QCOMPARE(GetLogger(), original);
        SetLogger(&capture); // let the destructor restore the original
    }

    void nullLoggerDropsRecords()
    {
        ILogger *original = SetLogger(nullptr);
        LOG_ERROR() << "vanishes";
        SetLogger(original);
    }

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
        Message(&logger, &ks_logCategory, Fatal, __FILE__, Q_FUNC_INFO, __LINE__).stream() << "x";
    }

    void defaultLoggerWritesThroughQtWithoutLooping()
    {
        kstest::CapturingLogger capture; // Qt messages would come back here if they looped
        Logger logger;
        logger.SetLevel(Debug);
        const QtMessageHandler testHandler = qInstallMessageHandler(detail::qtMessageHandler());
        Message(&logger, &ks_logCategory, Warning, nullptr, nullptr, 0).stream() << "payload";
        qInstallMessageHandler(testHandler);
        QVERIFY(capture.records().isEmpty());
    }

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
        Message record(
            nullptr, nullptr, Debug, file.isNull() ? nullptr : file.constData(), "f()", 70);
        QCOMPARE(SourceLocationSuffix(&record, flags), suffix);
    }
};

QTEST_GUILESS_MAIN(TestLogger)
#include "tst_logger.moc"
