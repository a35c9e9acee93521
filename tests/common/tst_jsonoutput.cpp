/*
 * Checks how JSON values, objects, arrays and documents come out when streamed into a QTextStream,
 * and that log records accept them too. Written() turns a streamable value into text, and the
 * table and container tests compare that text with a fixed string or with Qt's own indented JSON.
 * The last two tests stream directly, one with number formatting set and one through a logging
 * macro.
 */
#include <QtTest/QtTest>

#include "common/json/jsonoutput.h"
#include "common/logger/logger.h"
#include "support/capturinglogger.h"

KS_LOG_CATEGORY("common.test")

namespace {

template<typename T>
QString Written(const T &value)
{
    QString text;
    QTextStream stream(&text);
    stream << value;
    stream.flush();
    return text;
}

} // namespace

class TestJsonOutput : public QObject
{
    Q_OBJECT

private slots:
    void values_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("true") << QJsonValue(true) << "1";
        QTest::newRow("false") << QJsonValue(false) << "0";
        QTest::newRow("string without quotes") << QJsonValue("a") << "a";
        QTest::newRow("unicode string")
            << QJsonValue(QStringLiteral(u"привет")) << QStringLiteral(u"привет");
        QTest::newRow("integer") << QJsonValue(42) << "42";
        QTest::newRow("double") << QJsonValue(1.5) << "1.5";
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "(null)";
        QTest::newRow("undefined") << QJsonValue(QJsonValue::Undefined) << "(undefined)";
        QTest::newRow("empty object") << QJsonValue(QJsonObject()) << "{\n}\n";
        QTest::newRow("empty array") << QJsonValue(QJsonArray()) << "[\n]\n";
    }

    void values()
    {
        QFETCH(QJsonValue, value);
        QTEST(Written(value), "text");
    }

    void containersAreIndentedJson()
    {
        // QJsonObject keeps its keys sorted, so "n" comes out before "name" whatever the order
        // here; taking the expected text from QJsonDocument avoids depending on that.
        const QJsonObject object { { "name", QStringLiteral(u"Жанна") }, { "n", 1 } };
        const QByteArray indented = QJsonDocument(object).toJson(QJsonDocument::Indented);
        QCOMPARE(Written(object), QString::fromUtf8(indented));
        QCOMPARE(Written(QJsonDocument(object)), QString::fromUtf8(indented));
        QCOMPARE(Written(QJsonValue(object)), QString::fromUtf8(indented));
        QVERIFY(Written(object).contains(QStringLiteral(u"\"name\": \"Жанна\"")));

        const QJsonArray array { 1, "two" };
        QCOMPARE(Written(array), QStringLiteral("[\n    1,\n    \"two\"\n]\n"));
    }

    void streamFormattingApplies()
    {
        QString text;
        QTextStream stream(&text);
        stream.setRealNumberPrecision(2);
        stream.setRealNumberNotation(QTextStream::FixedNotation);
        // The precision reaches the real number, 3.14159 becoming 3.14, while true stays 1 and
        // does not become 1.00.
        stream << QJsonValue(3.14159) << ' ' << QJsonValue(true);
        stream.flush();
        QCOMPARE(text, QStringLiteral("3.14 1"));
    }

    void logRecordsTakeJson()
    {
        kstest::CapturingLogger capture;
        // The object's text ends with its own newline, so "done" starts a new line without a
        // separator, and it has no quotes.
        LOG_INFO() << "reply " << QJsonObject { { "ok", true } } << QJsonValue("done");
        QCOMPARE(capture.records().size(), 1);
        QCOMPARE(capture.records()[0].text, QStringLiteral("reply {\n    \"ok\": true\n}\ndone"));
    }
};

QTEST_GUILESS_MAIN(TestJsonOutput)
#include "tst_jsonoutput.moc"
