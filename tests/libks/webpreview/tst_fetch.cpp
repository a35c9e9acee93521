#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <kschat/db/storage.h>
#include <kschat/linkpreviewstore.h>

#include "common/filetesting.h"
#include "common/http/tlstrust.h"
#include "libks/webpreview/impl/addressguard.h"
#include "libks/webpreview/impl/linkpreviewitem.h"
#include "libks/webpreview/impl/testhooks.h"
#include "libks/webpreview/previewrequest.h"
#include "libks/webpreview/webpagepreviewmanager.h"
#include "support/httpserver.h"
#include "support/temphome.h"

using ks::webpreview::PreviewLinkData;
using ks::webpreview::PreviewRequest;
using ks::webpreview::WebPagePreviewManager;
using kstest::HttpServer;

using FetchScript = QList<QPair<QString, kstest::HttpServer::Response>>;

namespace {

QByteArray Png(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray Page(const QByteArray &title, const QByteArray &image = "/i.png")
{
    return "<html><head><meta property=\"og:title\" content=\"" + title +
        "\"><meta property=\"og:description\" content=\"About " + title +
        "\"><meta property=\"og:image\" content=\"" + image + "\"></head><body></body></html>";
}

HttpServer::Response Redirect(const QByteArray &to, int status = 302)
{
    return HttpServer::Response(status).header("Location", to);
}

} // namespace

class TestFetch : public QObject
{
    Q_OBJECT

private:
    kstest::TempFolder m_folder;
    std::unique_ptr<ks::chat::db::Storage> m_storage;
    QSharedPointer<ks::chat::LinkPreviewStore> m_store;
    std::unique_ptr<HttpServer> m_server;
    QNetworkAccessManager m_network;

    std::unique_ptr<WebPagePreviewManager> MakeService()
    {
        return std::make_unique<WebPagePreviewManager>(&m_network, [this] { return m_store; });
    }

    /// Runs the fetch of `url` to its end; the item's status.
    int Fetch(WebPagePreviewManager &service, const QString &url)
    {
        QSignalSpy ready(&service, &WebPagePreviewManager::ready);
        if (!service.Request(url))
            return -1;
        const QString normalized = WebPagePreviewManager::NormalizeUrl(url);
        [&] { QTRY_VERIFY_WITH_TIMEOUT(service.IsProcessed(normalized), 15000); }();
        return service.Find(normalized) ? ks::webpreview::LinkPreviewItem::Ready
                                        : ks::webpreview::LinkPreviewItem::Failed;
    }

    QString Url(const QString &path) const { return m_server->url(path).toString(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        common::http::TlsTrust::SetExtraCaCertificates({ HttpServer::authority() });
    }

    void init()
    {
        m_storage = std::make_unique<ks::chat::db::Storage>();
        QSignalSpy opened(m_storage.get(), &ks::chat::db::Storage::storageOpenSuccessed);
        m_storage->Open(m_folder.filePath(
            QString("store-%1.db").arg(QTest::currentTestFunction()) + QTest::currentDataTag()));
        QVERIFY(opened.wait());
        m_store = QSharedPointer<ks::chat::LinkPreviewStore>::create(m_storage.get());
        m_server = std::make_unique<HttpServer>(HttpServer::Tls::Trusted);
        QVERIFY(m_server->isListening());
        m_network.clearConnectionCache();
        ks::webpreview::testing::SetLoopbackAllowed(true);
        ks::webpreview::testing::SetFetchTimeout(10);
        ks::webpreview::testing::SetFetchDeadline(30000);
    }

    void cleanup()
    {
        ks::webpreview::testing::SetLoopbackAllowed(false);
        m_store.reset();
        m_server.reset();
        m_storage.reset();
    }

    void cleanupTestCase() { common::http::TlsTrust::SetExtraCaCertificates({}); }

    void pages_data()
    {
        QTest::addColumn<FetchScript>("script");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QString>("title");

        using Script = FetchScript;
        const auto image =
            HttpServer::Response(200, Png(40, 40)).header("Content-Type", "image/png");
        QTest::newRow("page with image")
            << Script { { "/page", HttpServer::Response(200, Page("Hello")) }, { "/i.png", image } }
            << "/page" << true << "Hello";
        QTest::newRow("charset from the header")
            << Script { { "/page",
                            HttpServer::Response(200, Page("\xcf\xf0\xe8\xe2\xe5\xf2"))
                                .header("Content-Type", "text/html; charset=windows-1251") },
                   { "/i.png", image } }
            << "/page" << true << QString::fromUtf8("Привет");
        QTest::newRow("relative redirect") << Script { { "/old", Redirect("/page") },
            { "/page", HttpServer::Response(200, Page("Moved")) }, { "/i.png", image } }
                                           << "/old" << true << "Moved";
        QTest::newRow("redirect loop")
            << Script { { "/loop", Redirect("/loop", 301) } } << "/loop" << false << "";
        QTest::newRow("307 is no redirect") << Script { { "/t", Redirect("/page", 307) },
            { "/page", HttpServer::Response(200, Page("No")) }, { "/i.png", image } }
                                            << "/t" << false << "";
        QTest::newRow("redirect to another scheme")
            << Script { { "/f", Redirect("file:///etc/passwd") } } << "/f" << false << "";
        QTest::newRow("image link") << Script { { "/pic.png", image } } << "/pic.png" << true << "";
        QTest::newRow("page redirects to an image") << Script { { "/p", Redirect("/pic.jpg") },
            { "/pic.jpg", image } } << "/p" << true << "";
        QTest::newRow("redirected image")
            << Script { { "/page", HttpServer::Response(200, Page("Img", "/old.png")) },
                   { "/old.png", Redirect("/i.png") }, { "/i.png", image } }
            << "/page" << true << "Img";
        QTest::newRow("image not found")
            << Script { { "/page", HttpServer::Response(200, Page("Img")) } } << "/page" << false
            << "";
        QTest::newRow("no content")
            << Script { { "/e", HttpServer::Response(204) } } << "/e" << false << "";
        QTest::newRow("oversized page")
            << Script { { "/big", HttpServer::Response(200, QByteArray(6 * 1024 * 1024, 'x')) } }
            << "/big" << false << "";
        QTest::newRow("oversized page without length")
            << Script { { "/big",
                   HttpServer::Response(200, QByteArray(6 * 1024 * 1024, 'x'))
                       .trickled(1024 * 1024, 1) } }
            << "/big" << false << "";
        QTest::newRow("oversized image")
            << Script { { "/page", HttpServer::Response(200, Page("Big")) },
                   { "/i.png", HttpServer::Response(200, QByteArray(6 * 1024 * 1024, 'x')) } }
            << "/page" << false << "";
    }

    void pages()
    {
        QFETCH(FetchScript, script);
        QFETCH(QString, path);
        QFETCH(bool, ready);
        QFETCH(QString, title);
        for (const auto &[scriptPath, response] : script)
            m_server->setResponse(scriptPath, response);
        auto service = MakeService();
        QCOMPARE(Fetch(*service, Url(path)), ready ? 2 : 1);
        if (!ready)
            return;
        const auto data = service->Find(WebPagePreviewManager::NormalizeUrl(Url(path)));
        QCOMPARE(data->resources.first().title, title);
        QVERIFY(data->resources.first().resource.isValid());
        if (!title.isEmpty())
            QVERIFY(data->html.contains(title));
        // Nothing of the user goes along.
        for (const auto &request : m_server->requests())
            QVERIFY(!request.hasHeader("Cookie") && !request.hasHeader("Authorization"));
    }

    void timeOut()
    {
        ks::webpreview::testing::SetFetchTimeout(1);
        m_server->setResponse("/slow", HttpServer::Response::stall());
        auto service = MakeService();
        QCOMPARE(Fetch(*service, Url("/slow")), 1);
    }

    // A page that comes a byte at a time keeps the idle timer happy, yet gives up the single
    // fetch slot once the preview's deadline has passed; the next link is fetched.
    void drippingServerGivesUpTheSlot()
    {
        ks::webpreview::testing::SetFetchDeadline(300);
        m_server->setResponse(
            "/drip", HttpServer::Response(200, QByteArray(100000, ' ')).trickled(1, 50));
        m_server->setResponse("/page", HttpServer::Response(200, Page("Next")));
        m_server->setResponse("/i.png", HttpServer::Response(200, Png(20, 20)));
        auto service = MakeService();
        QCOMPARE(Fetch(*service, Url("/drip")), 1);
        ks::webpreview::testing::SetFetchDeadline(30000);
        QCOMPARE(Fetch(*service, Url("/page")), int(ks::webpreview::LinkPreviewItem::Ready));
    }

    // The link reaches its server under its own name but at the address that was checked (a
    // name the system cannot resolve proves no second look-up), and the debug log, which
    // travels in error reports, names its host only.
    void fetchGoesToTheCheckedAddress()
    {
        HttpServer plain;
        plain.setResponse("/private-d0c5", HttpServer::Response(200, Page("Pinned")));
        plain.setResponse("/i.png", HttpServer::Response(200, Png(20, 20)));
        const QString host = QStringLiteral("rebinding.invalid");
        ks::webpreview::testing::SetHostAddresses(host, { QHostAddress(QHostAddress::LocalHost) });
        filetest::HookLogger log;
        auto service = MakeService();
        const QString link = QStringLiteral("http://%1:%2/private-d0c5?key=s3cret")
                                 .arg(host)
                                 .arg(plain.url().port());
        const int status = Fetch(*service, link);
        ks::webpreview::testing::SetHostAddresses(host, {});
        QCOMPARE(status, int(ks::webpreview::LinkPreviewItem::Ready));
        QCOMPARE(plain.requests("/private-d0c5").size(), 1);
        for (const auto &request : plain.requests())
            QCOMPARE(request.header("Host"),
                (host + QLatin1Char(':') + QString::number(plain.url().port())).toUtf8());
        QVERIFY(!log.records().isEmpty());
        QVERIFY(!log.contains(QStringLiteral("private-d0c5")));
        QVERIFY(!log.contains(QStringLiteral("s3cret")));
    }

    // Fetching a link tells its server the user's address: nothing leaves while switched off.
    void switchedOffFetchesNothing()
    {
        m_server->setResponse("/page", HttpServer::Response(200, Page("Off")));
        m_server->setResponse("/i.png", HttpServer::Response(200, Png(20, 20)));
        bool on = false;
        WebPagePreviewManager service(
            &m_network, [this] { return m_store; }, [&on] { return on; });
        QVERIFY(!service.Request(Url("/page")));
        QVERIFY(!service.IsProcessed(WebPagePreviewManager::NormalizeUrl(Url("/page"))));
        on = true;
        QCOMPARE(Fetch(service, Url("/page")), int(ks::webpreview::LinkPreviewItem::Ready));
        QCOMPARE(m_server->requests("/page").size(), 1);
    }

    void publicAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        const QList<QPair<const char *, bool>> rows = {
            { "93.184.216.34", true },
            { "100.63.255.255", true },
            { "100.64.0.1", false },
            { "100.127.255.254", false },
            { "100.128.0.1", true },
            { "0.0.0.0", false },
            { "10.1.2.3", false },
            { "127.0.0.1", false },
            { "169.254.169.254", false },
            { "172.16.0.1", false },
            { "192.0.0.8", false },
            { "192.0.2.1", false },
            { "192.88.99.1", false },
            { "192.168.1.1", false },
            { "198.18.0.1", false },
            { "198.19.255.255", false },
            { "198.51.100.7", false },
            { "203.0.113.9", false },
            { "224.0.0.1", false },
            { "240.0.0.1", false },
            { "255.255.255.255", false },
            { "2606:2800:220:1::1", true },
            { "::", false },
            { "::1", false },
            { "::10.0.0.1", false },
            { "::ffff:100.64.0.1", false },
            { "::ffff:93.184.216.34", true },
            { "64:ff9b::a00:1", false },
            { "64:ff9b::5db8:d822", true },
            { "64:ff9b:1::1", false },
            { "100::1", false },
            { "2001::1", false },
            { "2001:db8::1", false },
            { "2002:a00:1::1", false },
            { "2002:5db8:d822::1", true },
            { "fc00::1", false },
            { "fe80::1", false },
            { "fec0::1", false },
            { "ff02::1", false },
        };
        for (const auto &[address, allowed] : rows)
            QTest::newRow(address) << QString::fromLatin1(address) << allowed;
    }

    void publicAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        ks::webpreview::testing::SetLoopbackAllowed(false);
        const QHostAddress host(address);
        QVERIFY(!host.isNull());
        QCOMPARE(ks::webpreview::IsPublicAddress(host), allowed);
    }

    void storeHitAndMiss()
    {
        m_server->setResponse("/page", HttpServer::Response(200, Page("Stored")));
        m_server->setResponse("/i.png", HttpServer::Response(200, Png(20, 20)));
        {
            auto service = MakeService();
            QCOMPARE(Fetch(*service, Url("/page")), 2);
        }
        m_storage->Flush();
        m_server->clearRequests();
        auto service = MakeService();
        QCOMPARE(Fetch(*service, Url("/page")), 2);
        QVERIFY(m_server->requests().isEmpty());
        const auto data = service->Find(WebPagePreviewManager::NormalizeUrl(Url("/page")));
        QCOMPARE(data->resources.first().title, "Stored");
        QCOMPARE(data->resources.first().resource.value<QPixmap>().size(), QSize(20, 20));
    }

    // A store answer for another URL is not this link's.
    void storeAnswerForAnotherUrl()
    {
        m_server->setResponse("/page", HttpServer::Response(200, Page("Fresh")));
        m_server->setResponse("/i.png", HttpServer::Response(200, Png(20, 20)));
        auto service = MakeService();
        QSignalSpy ready(service.get(), &WebPagePreviewManager::ready);
        QVERIFY(service->Request(Url("/page")));
        emit m_store->ready("http://other.example/", "{\"og:title\":\"Other\"}", Png(5, 5));
        QTRY_VERIFY_WITH_TIMEOUT(
            service->IsProcessed(WebPagePreviewManager::NormalizeUrl(Url("/page"))), 15000);
        const auto data = service->Find(WebPagePreviewManager::NormalizeUrl(Url("/page")));
        QVERIFY(data);
        QCOMPARE(data->resources.first().title, "Fresh");
    }

    void loopbackRefusedByDefault()
    {
        ks::webpreview::testing::SetLoopbackAllowed(false);
        m_server->setResponse("/page", HttpServer::Response(200, Page("Local")));
        auto service = MakeService();
        QCOMPARE(Fetch(*service, Url("/page")), 1);
        QCOMPARE(m_server->requests().size(), 0);
    }

    void onlyWebLinks()
    {
        auto service = MakeService();
        QCOMPARE(Fetch(*service, "file:///etc/hostname"), 1);
        QCOMPARE(Fetch(*service, "ftp://ftp.example/x"), 1);
    }

    void previewRequest()
    {
        m_server->setResponse("/page", HttpServer::Response(200, Page("Msg")));
        m_server->setResponse("/i.png", HttpServer::Response(200, Png(20, 20)));
        auto service = MakeService();
        const QString text = "see " + Url("/page") + " and " + Url("/other");
        QCOMPARE(PreviewRequest::FindUrls(text).size(), 2);

        PreviewRequest first(service.get());
        PreviewRequest second(service.get());
        QSignalSpy firstReady(&first, &PreviewRequest::previewReady);
        QSignalSpy secondReady(&second, &PreviewRequest::previewReady);
        first.Request(text);
        second.Request(text);
        QTRY_COMPARE_WITH_TIMEOUT(firstReady.size(), 1, 15000);
        QTRY_COMPARE(secondReady.size(), 1);
        QCOMPARE(
            firstReady.first().first().value<PreviewLinkData>().resources.first().title, "Msg");
        QCOMPARE(m_server->requests("/page").size(), 1);
        QCOMPARE(m_server->requests("/other").size(), 0);

        // Answered at once when the link is done.
        PreviewRequest third(service.get());
        QSignalSpy thirdReady(&third, &PreviewRequest::previewReady);
        third.Request(text);
        QCOMPARE(thirdReady.size(), 1);

        WebPagePreviewManager off(&m_network, {}, [] { return false; });
        PreviewRequest disabled(&off);
        QSignalSpy failed(&disabled, &PreviewRequest::previewFailed);
        disabled.Request(text);
        QCOMPARE(failed.size(), 1);
    }

    void findUrls_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("urls");
        QTest::newRow("ftp skipped") << "FTP://files.example/a then http://b.example/"
                                     << QStringList { "http://b.example/" };
        QTest::newRow("no scheme")
            << "look at example.com now" << QStringList { "http://example.com" };
        QTest::newRow("beyond 1024")
            << QString(1030, ' ') + "http://late.example/" << QStringList {};
        QTest::newRow("none") << "plain words" << QStringList {};
    }

    void findUrls()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, urls);
        QCOMPARE(PreviewRequest::FindUrls(text), urls);
    }

    // Many links: the map in memory stays bounded.
    void boundedMemory()
    {
        auto service = MakeService();
        ks::webpreview::testing::SetLoopbackAllowed(false);
        for (int i = 0; i < 520; ++i)
            service->Request(QString("http://127.0.0.1:1/%1").arg(i));
        QTRY_VERIFY_WITH_TIMEOUT(service->IsProcessed("http://127.0.0.1:1/519"), 15000);
        QVERIFY(service->GetPreviewManager()->EntryCount() <=
            ks::webpreview::PreviewManager::MaxEntries);
    }
};

QTEST_MAIN(TestFetch)
#include "tst_fetch.moc"
