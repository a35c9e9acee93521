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

    /// "/page" with a title, a description and the picture "/i.png".
    static void ServePage(HttpServer &server)
    {
        server.setResponse("/page",
            HttpServer::Response(200,
                "<html><head><meta property=\"og:title\" content=\"Minutes\">"
                "<meta property=\"og:description\" content=\"Of the team\">"
                "<meta property=\"og:image\" content=\"/i.png\"></head></html>"));
        server.setResponse("/i.png",
            HttpServer::Response(200, PreviewPicture()).header("Content-Type", "image/png"));
    }

    static QVariantMap Preview(MessageFixture &f, const QString &sid)
    {
        const auto message = f.Conversation(MessageFixture::kPrivate)->FindMessage(sid);
        const int row = message ? f.model->IndexOfMessage(message) : -1;
        if (row < 0)
            return { { QStringLiteral("missing"), true } };
        return f.model->data(f.model->index(row, 0), MessageListModel::LinkPreviewRole).toMap();
    }

    /// The picture the row's preview shows, as the image provider gets it from the model
    /// (its address names the conversation, the server id and the local id).
    static QImage Picture(MessageFixture &f, const QString &sid)
    {
        const QString address = Preview(f, sid).value(QStringLiteral("picture")).toString();
        const QStringList parts =
            address.mid(QStringLiteral("image://linkPreview/").size()).split(QLatin1Char('/'));
        if (!address.startsWith(QLatin1String("image://linkPreview/")) || parts.size() != 4 ||
            parts.at(0) != MessageFixture::kPrivate || parts.at(1) != sid)
            return {};
        return f.model->FindLinkPicture(parts.at(0), parts.at(1), parts.at(2));
    }

    static void SignInAgain(MessageFixture &f)
    {
        f.tester.reset();
        f.testerView.reset();
        f.model.reset();
        f.session->Logout(false);
        f.session.reset();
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
        ServePage(server);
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
            // The page's picture, as small as it came, with its colour in the middle.
            const QImage picture = Picture(f, sid);
            QCOMPARE(picture.size(), QSize(40, 40));
            QCOMPARE(picture.pixelColor(20, 20), QColor(Qt::darkGreen));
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

    // The user's own message keeps its preview with the picture: started again offline,
    // without the preview service, the row shows both from the store alone. A preview kept
    // before pictures were kept (no thumbnail), or with a thumbnail that is no picture or too
    // large to keep, still shows, without a picture.
    void keptPreviewComesBackWithItsPicture_data()
    {
        QTest::addColumn<bool>("fetched");
        QTest::addColumn<QByteArray>("thumbnail");
        QByteArray large = PreviewPicture();
        large.append(QByteArray(ks::chat::StoredLinkPreview::kMaxThumbnailBytes, 'x'));
        QTest::newRow("fetched with its picture") << true << QByteArray();
        QTest::newRow("kept without a picture") << false << QByteArray();
        QTest::newRow("kept with what is no picture") << false << QByteArray("GIF89a not a png");
        QTest::newRow("kept with too large a picture") << false << large;
    }

    void keptPreviewComesBackWithItsPicture()
    {
        QFETCH(bool, fetched);
        QFETCH(QByteArray, thumbnail);
        HttpServer server(HttpServer::Tls::Trusted);
        QVERIFY(server.isListening());
        ServePage(server);
        QNetworkAccessManager network;
        ks::webpreview::WebPagePreviewManager previews(
            &network, [] { return QSharedPointer<ks::chat::LinkPreviewStore>(); });

        MessageFixture f;
        const QString url = server.url("/page").toString();
        const QString sid =
            f.Writes(MessageFixture::kPrivate, MessageFixture::kBob, "see " + url, 5);
        if (fetched)
            f.linkPreviews = &previews;
        QVERIFY(f.SignIn());
        QVERIFY(f.Open(MessageFixture::kPrivate));
        const auto conversation = f.Conversation(MessageFixture::kPrivate);
        if (fetched) {
            QTRY_VERIFY(!Picture(f, sid).isNull());
            QVERIFY(!ks::chat::GetStoredLinkPreview(conversation->FindMessage(sid))
                         .thumbnail.isEmpty());
        } else {
            QVERIFY(ks::chat::StoreLinkPreview(conversation, conversation->FindMessage(sid),
                { url, QStringLiteral("Minutes"), QStringLiteral("Of the team"), thumbnail }));
        }

        // Started again offline, the chat comes from the store alone.
        SignInAgain(f);
        f.linkPreviews = nullptr;
        f.service.SetReachable(false);
        QVERIFY(f.SignIn(false));
        QVERIFY(f.Open(MessageFixture::kPrivate));
        QTRY_COMPARE(
            Preview(f, sid).value(QStringLiteral("title")).toString(), QStringLiteral("Minutes"));
        QCOMPARE(Preview(f, sid).value(QStringLiteral("description")).toString(),
            QStringLiteral("Of the team"));
        QCOMPARE(Preview(f, sid).contains(QStringLiteral("picture")), fetched);
        const QImage picture = Picture(f, sid);
        if (fetched) {
            QCOMPARE(picture.size(), QSize(40, 40));
            QCOMPARE(picture.pixelColor(20, 20), QColor(Qt::darkGreen));
        }
        QCOMPARE(server.requests("/page").size(), fetched ? 1 : 0);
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
