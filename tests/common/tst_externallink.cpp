/*
 * Checks which links ExternalLink() lets through and in what form: web links that have a host, and
 * mail links that have an address, stripped of some of their fields. Each row gives a link and the
 * exact text expected back.
 */
#include <QtTest/QtTest>

#include "common/tools/externallink.h"

class TestExternalLink : public QObject
{
    Q_OBJECT

private slots:
    void onlyWebAndMailLeave_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("opened"); // empty: refused
        QTest::newRow("https") << "https://example.com/a?b=1#c"
                               << "https://example.com/a?b=1#c";
        QTest::newRow("http, capitals") << "HTTP://Example.com/"
                                        << "http://example.com/";
        // The scheme alone is not enough; with an empty host the link is refused.
        QTest::newRow("web link without host") << "https:///etc/passwd"
                                               << "";
        QTest::newRow("ftp") << "ftp://example.com/x"
                             << "";
        QTest::newRow("sip") << "sip:bob@example.com"
                             << "";
        QTest::newRow("file") << "file:///usr/bin/id"
                              << "";
        QTest::newRow("javascript") << "javascript:alert(1)"
                                    << "";
        QTest::newRow("no scheme") << "/usr/bin/id"
                                   << "";
        QTest::newRow("mail") << "mailto:bob@example.com"
                              << "mailto:bob@example.com";
        QTest::newRow("mail with an attachment") << "mailto:bob@example.com?attach=/etc/passwd"
                                                 << "mailto:bob@example.com";
        // attachment and cc are dropped. %26 has to stay encoded, as a plain & would end the body
        // and start a new field.
        QTest::newRow("mail keeps subject and body")
            << "mailto:bob@example.com?subject=Hi%20there&attachment=/etc/"
               "passwd&body=a%26b&cc=eve@x"
            << "mailto:bob@example.com?subject=Hi%20there&body=a%26b";
        // Field names match in either case and come back in lower case.
        QTest::newRow("mail field names in capitals")
            << "mailto:bob@example.com?SUBJECT=x&Attach=%2Fetc%2Fpasswd"
            << "mailto:bob@example.com?subject=x";
        QTest::newRow("mail without address") << "mailto:?attach=/etc/passwd"
                                              << "";
    }

    void onlyWebAndMailLeave()
    {
        QFETCH(QString, link);
        QFETCH(QString, opened);
        // An empty QUrl prints as an empty string, which matches the refused rows. FullyEncoded
        // keeps %20 where the default form would show a space.
        QCOMPARE(tools::url::ExternalLink(QUrl(link)).toString(QUrl::FullyEncoded), opened);
    }
};

QTEST_GUILESS_MAIN(TestExternalLink)
#include "tst_externallink.moc"
