#include <QtTest/QtTest>

#include "qmlapp/services/csvphoneparser.h"
#include "qmlapp/services/qmlutils.h"

using QmlApp::CsvPhoneParser;
using QmlApp::Utils;

class TestCsv : public QObject
{
    Q_OBJECT

private slots:
    void fields_data();
    void fields();
    void numbers();
    void parsesOffTheGuiThread();
    void refusals_data();
    void refusals();

private:
    QString Write(const QString &name, const QByteArray &content);

    QTemporaryDir m_dir;
};

QString TestCsv::Write(const QString &name, const QByteArray &content)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return path;
}

void TestCsv::fields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("lines") << "a\r\nb\nc"
                           << "\n"
                           << QStringList { "a", "b", "c" };
    QTest::newRow("semicolons") << "a;b\nc;d\n"
                                << ";" << QStringList { "a", "b", "c", "d" };
    QTest::newRow("quoted separator") << "\"1;2\";3\n"
                                      << ";" << QStringList { "1;2", "3" };
    QTest::newRow("quoted line feed and quote") << "\"x\ny\"\"z\",w"
                                                << "," << QStringList { "x\ny\"z", "w" };
    QTest::newRow("two-character separator") << "a::b"
                                             << "::" << QStringList { "a", "b" };
    QTest::newRow("unterminated quote") << "\"abc"
                                        << "," << QStringList { "abc" };
    // Bytes of other characters hold no digit, quote or line feed of their own.
    QTest::newRow("other scripts")
        << QString::fromUtf8("Анна 8 (999) 111-22-33\nЁж;٣12") << QString::fromUtf8("ж")
        << QStringList { QString::fromUtf8("Анна 8 (999) 111-22-33"), QString::fromUtf8("Ё"),
               QString::fromUtf8(";٣12") };
}

void TestCsv::fields()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QStringList, fields);
    QCOMPARE(CsvPhoneParser::ReadFields(text, separator), fields);
    QCOMPARE(CsvPhoneParser::PhoneNumbersOf(text, separator), CsvPhoneParser::PhoneNumbers(fields));
    QCOMPARE(CsvPhoneParser::PhoneNumbersOfUtf8(text.toUtf8(), separator),
        CsvPhoneParser::PhoneNumbers(fields));
}

void TestCsv::numbers()
{
    const QStringList fields { "8 (999) 111-22-33", "+7 999 111 22 33", "name", "",
        QString(70, QLatin1Char('5')), "12345" };
    QCOMPARE(CsvPhoneParser::PhoneNumbers(fields),
        (QStringList { "79991112233", QString(64, QLatin1Char('5')), "12345" }));
}

void TestCsv::parsesOffTheGuiThread()
{
    const QString path = Write(QStringLiteral("list.csv"),
        "name;phone\nAnn;8 (999) 111-22-33\nBob;\"+7 999 111 22 33\"\nCat;12345\n");
    CsvPhoneParser parser;
    parser.setSeparator(QStringLiteral(";"));
    QSignalSpy parsed(&parser, &CsvPhoneParser::parsed);
    QSignalSpy name(&parser, &CsvPhoneParser::fileNameChanged);
    parser.parse(QUrl::fromLocalFile(path));
    QCOMPARE(parsed.count(), 0); // the answer comes later, from the event loop
    QTRY_COMPARE(parsed.count(), 1);
    QCOMPARE(parsed.at(0).at(0).toStringList(), (QStringList { "79991112233", "12345" }));
    QCOMPARE(parser.fileName(), QStringLiteral("list.csv"));
    QCOMPARE(name.count(), 1);

    // A second parse of the same file changes no name.
    parser.parse(QUrl::fromLocalFile(path));
    QTRY_COMPARE(parsed.count(), 2);
    QCOMPARE(name.count(), 1);
}

void TestCsv::refusals_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("notice");
    QTest::newRow("missing") << qint64(-1) << QStringLiteral("Файл не существует");
    QTest::newRow("limit") << CsvPhoneParser::kMaxFileSize << QString();
    QTest::newRow("over the limit")
        << CsvPhoneParser::kMaxFileSize + 1 << QStringLiteral("Размер файла превышает 20 МБ");
}

void TestCsv::refusals()
{
    QFETCH(qint64, size);
    QFETCH(QString, notice);
    QString path = m_dir.filePath(QStringLiteral("absent.csv"));
    if (size >= 0) {
        QByteArray content(size, '1');
        content[0] = '\n';
        path = Write(QStringLiteral("big.csv"), content);
        QVERIFY(!path.isEmpty());
    }
    Utils utils;
    QSignalSpy notices(&utils, &Utils::notificationShown);
    CsvPhoneParser parser;
    QSignalSpy parsed(&parser, &CsvPhoneParser::parsed);
    parser.parse(QUrl::fromLocalFile(path));
    // 20 MB through the sanitizers: generous, the wait ends as soon as the result comes.
    QTRY_COMPARE_WITH_TIMEOUT(parsed.count(), 1, 120000);
    if (notice.isEmpty()) {
        QCOMPARE(notices.count(), 0);
        QCOMPARE(parsed.at(0).at(0).toStringList().size(), 1);
    } else {
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices.at(0).at(0).toInt(), int(Utils::Error));
        QCOMPARE(notices.at(0).at(1).toString(), notice);
        QVERIFY(parsed.at(0).at(0).toStringList().isEmpty());
    }
}

QTEST_MAIN(TestCsv)

#include "tst_csv.moc"
