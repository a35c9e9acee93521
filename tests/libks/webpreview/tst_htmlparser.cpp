#include <QtCore/QMap>
#include <QtTest/QTest>

#include "libks/webpreview/impl/htmlparser.h"

using ks::webpreview::FindCharset;
using ks::webpreview::ParseHtml;

using Tags = QMap<QString, QString>;
Q_DECLARE_METATYPE(Tags)

class TestHtmlParser : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("headerCharset");
        QTest::addColumn<Tags>("expected");

        const QByteArray utf8 = "utf-8";
        QTest::newRow("open graph")
            << QByteArray("<html><head><title>T</title>"
                          "<meta property=\"og:title\" content=\"OG\">"
                          "<meta property=\"og:image\" content=\"/i.png\">"
                          "<meta name=\"description\" content=\"D\"></head></html>")
            << utf8
            << Tags { { "og:title", "OG" }, { "og:image", "/i.png" }, { "title", "T" },
                   { "description", "D" } };
        QTest::newRow("head in upper case")
            << QByteArray("<HTML><HEAD><TITLE>T</TITLE></HEAD></HTML>") << utf8
            << Tags { { "title", "T" }, { "description", "" }, { "og:description", "" } };
        QTest::newRow("no head") << QByteArray("<html><title>T</title></html>") << utf8 << Tags {};
        QTest::newRow("header is no head")
            << QByteArray("<html><header><title>T</title></header></html>") << utf8 << Tags {};
        QTest::newRow("first og:title wins, last description wins")
            << QByteArray("<head><meta property=\"og:title\" content=\"A\">"
                          "<meta property=\"og:title\" content=\"B\">"
                          "<meta name=\"description\" content=\"1\">"
                          "<meta name=\"description\" content=\"2\"></head>")
            << utf8 << Tags { { "og:title", "A" }, { "title", "A" }, { "description", "2" } };
        QTest::newRow("og key in name is not read")
            << QByteArray("<head><meta name=\"og:title\" content=\"A\"></head>") << utf8
            << Tags { { "og:title", "" }, { "title", "" }, { "og:description", "" },
                   { "description", "" } };
        QTest::newRow("unquoted and split tags are not read")
            << QByteArray("<head><meta property=og:title content=A>\n<meta property=\"og:image\"\n"
                          "content=\"x\"></head>")
            << utf8
            << Tags { { "og:title", "" }, { "title", "" }, { "og:description", "" },
                   { "description", "" } };
        QTest::newRow("bare ampersand, entity kept")
            << QByteArray("<head><meta property=\"og:title\" content=\"A & B &amp; C\"></head>")
            << utf8
            << Tags { { "og:title", "A & B &amp; C" }, { "title", "A & B &amp; C" },
                   { "og:description", "" }, { "description", "" } };
        QTest::newRow("link icon is no image, shortcut icon is")
            << QByteArray("<head><link rel=\"icon\" href=\"/a.ico\">"
                          "<link rel=\"shortcut icon\" href=\"/b.ico\"></head>")
            << utf8
            << Tags { { "og:image", "/b.ico" }, { "og:title", "" }, { "title", "" },
                   { "og:description", "" }, { "description", "" } };
        QTest::newRow("meta charset koi8-r beats the header")
            << (QByteArray("<head><meta charset=\"koi8-r\"><title>") +
                   QByteArray("\xf0\xd2\xc9\xd7\xc5\xd4") + "</title></head>")
            << QByteArray("=windows-1251")
            << Tags { { "title", QString::fromUtf8("Привет") }, { "og:description", "" },
                   { "description", "" } };
        QTest::newRow("header charset with equals sign")
            << (QByteArray("<head><title>") + QByteArray("\xcf\xf0\xe8") + "</title></head>")
            << QByteArray("=windows-1251")
            << Tags { { "title", QString::fromUtf8("При") }, { "og:description", "" },
                   { "description", "" } };
        QTest::newRow("unknown charset reads as utf-8")
            << QByteArray("<head><meta charset=\"no-such\"><title>\xc3\xa9</title></head>") << utf8
            << Tags { { "title", QString::fromUtf8("é") }, { "og:description", "" },
                   { "description", "" } };
    }

    void parse()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, headerCharset);
        QFETCH(Tags, expected);
        Tags map;
        ParseHtml(body, headerCharset, map);
        QCOMPARE(map, expected);
    }

    void findCharset_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("content")
            << QByteArray(
                   "<meta http-equiv=\"Content-Type\" content=\"text/html; charset= koi8-r ; x\">")
            << QByteArray("koi8-r");
        QTest::newRow("content without charset passes over the tag")
            << QByteArray("<meta content=\"text/html\" charset=\"koi8-r\">")
            << QByteArray("default");
        QTest::newRow("charset attribute")
            << QByteArray("<meta charset=\" cp1251 \">") << QByteArray("cp1251");
        QTest::newRow("none") << QByteArray("<title>x</title>") << QByteArray("default");
    }

    void findCharset()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, expected);
        QCOMPARE(FindCharset(head, "default"), expected);
    }

    // Broken and hostile heads: each must end, quickly, with whatever it can read.
    void hostile_data()
    {
        QTest::addColumn<QByteArray>("body");
        const QByteArray many(200000, 'x');
        QTest::newRow("meta without end")
            << QByteArray("<head>" + QByteArray("<meta ").repeated(100000));
        QTest::newRow("title openers on one line")
            << QByteArray("<head>" + QByteArray("<title>").repeated(70000));
        QTest::newRow("unterminated attribute")
            << QByteArray("<head><meta property=\"og:title\" content=\"" + many);
        QTest::newRow("nul bytes") << QByteArray("<head>\0<meta property=\"og:title\"\0>", 34);
        QTest::newRow("garbage") << QByteArray("<head><meta <<>>\"'&;&#xFFFFFF;<link></>");
        QTest::newRow("head only") << QByteArray("<head");
        QTest::newRow("end before start") << QByteArray("</head><head><title>t</title>");
        QTest::newRow("undefined entity") << QByteArray(
            "<head><link rel=\"image_src\" href=\"&nbsp;\"><link rel=\"image_src\" href=\"/a\">");
    }

    void hostile()
    {
        QFETCH(QByteArray, body);
        Tags map;
        ParseHtml(body, "utf-8", map);
        QVERIFY(map.size() <= 6);
    }
};

QTEST_MAIN(TestHtmlParser)
#include "tst_htmlparser.moc"
