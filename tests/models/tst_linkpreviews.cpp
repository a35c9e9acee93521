#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QtTest>

#include "common/http/tlstrust.h"
#include "kschat/linkpreviewstore.h"
#include "libks/webpreview/impl/testhooks.h"
#include "libks/webpreview/webpagepreviewmanager.h"
#include "messagefixture.h"
#include "support/httpserver.h"

using kstest::HttpServer;
using messagetest::MessageFixture;
using Models::MessageListModel;

// A message with a link asks the preview service for the link's page once, keeps the preview
// on its row and shows it again after the chat is opened anew; a page that gives no preview
// leaves the row without one.
class TestLinkPreviews : public QObject
{
    Q_OBJECT

    static QByteArray PreviewPicture()
    {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    static QVariantMap Preview(MessageFixture &f, const QString &sid)
    {
        const auto message = f.Conversation(MessageFixture::kPrivate)->FindMessage(sid);
        const int row = message ? f.model->IndexOfMessage(message) : -1;
        if (row < 0)
            return { { QStringLiteral("missing"), true } };
        return f.model->data(f.model->index(row, 0), MessageListModel::LinkPreviewRole).toMap();
    }

private slots:
    void initTestCase()
    {
        common::http::TlsTrust::SetExtraCaCertificates({ HttpServer::authority() });
        ks::webpreview::testing::SetLoopbackAllowed(true);
    }

    void cleanupTestCase()
    {
        ks::webpreview::testing::SetLoopbackAllowed(false);
        common::http::TlsTrust::SetExtraCaCertificates({});
    }

    void previewOfTheLink_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("page") << "/page"
                              << "Minutes";
        QTest::newRow("page not found") << "/missing"
                                        << "";
        QTest::newRow("page without metadata") << "/bare"
                                               << "";
    }

    void previewOfTheLink()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        HttpServer server(HttpServer::Tls::Trusted);
        QVERIFY(server.isListening());
        server.setResponse("/page",
            HttpServer::Response(200,
                "<html><head><meta property=\"og:title\" content=\"Minutes\">"
                "<meta property=\"og:description\" content=\"Of the team\">"
                "<meta property=\"og:image\" content=\"/i.png\"></head></html>"));
        server.setResponse("/i.png",
            HttpServer::Response(200, PreviewPicture()).header("Content-Type", "image/png"));
        server.setResponse("/bare", HttpServer::Response(204));
        QNetworkAccessManager network;
        ks::webpreview::WebPagePreviewManager previews(
            &network, [] { return QSharedPointer<ks::chat::LinkPreviewStore>(); });

        MessageFixture f;
        f.linkPreviews = &previews;
        const QString url = server.url(path).toString();
        const QString sid =
            f.Writes(MessageFixture::kPrivate, MessageFixture::kAlice, "see " + url, 5);
        const QString plain =
            f.Writes(MessageFixture::kPrivate, MessageFixture::kAlice, QStringLiteral("hi"), 4);
        QVERIFY(f.SignIn());
        QVERIFY(f.Open(MessageFixture::kPrivate));
        const QString normalized = ks::webpreview::WebPagePreviewManager::NormalizeUrl(url);
        QTRY_VERIFY(previews.IsProcessed(normalized));
        QCoreApplication::processEvents();
        if (title.isEmpty()) {
            QVERIFY(Preview(f, sid).isEmpty());
        } else {
            QTRY_COMPARE(Preview(f, sid).value(QStringLiteral("title")).toString(), title);
            QVERIFY(Preview(f, sid).value(QStringLiteral("url")).toString().endsWith(path));
        }
        QVERIFY(Preview(f, plain).isEmpty());

        // Back in the chat the preview is there again without another fetch of the page.
        QVERIFY(f.Open(MessageFixture::kTeam));
        QVERIFY(f.Open(MessageFixture::kPrivate));
        if (!title.isEmpty())
            QTRY_COMPARE(Preview(f, sid).value(QStringLiteral("title")).toString(), title);
        QCoreApplication::processEvents();
        if (title.isEmpty())
            QVERIFY(Preview(f, sid).isEmpty());
        QCOMPARE(server.requests(path).size(), 1);
    }

    // Without the service (previews switched off or none made) nothing is asked.
    void noServiceNoPreview()
    {
        MessageFixture f;
        const QString sid = f.Writes(MessageFixture::kPrivate, MessageFixture::kAlice,
            QStringLiteral("see https://example.invalid/page"), 5);
        QVERIFY(f.SignIn());
        QVERIFY(f.Open(MessageFixture::kPrivate));
        QCoreApplication::processEvents();
        QVERIFY(Preview(f, sid).isEmpty());
    }
};

QTEST_MAIN(TestLinkPreviews)
#include "tst_linkpreviews.moc"
