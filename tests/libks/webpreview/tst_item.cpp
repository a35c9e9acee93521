#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtTest/QTest>

#include "libks/webpreview/impl/linkpreviewitem.h"
#include "libks/webpreview/impl/previewrender.h"

using ks::webpreview::Elide;
using ks::webpreview::LinkPreviewItem;
using ks::webpreview::LinkPreviewItemPtr;

namespace {

QByteArray PngOfSize(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QSize SizeOfPng(const QByteArray &png)
{
    return QImage::fromData(png).size();
}

} // namespace

class TestItem : public QObject
{
    Q_OBJECT

private slots:
    void typeFromUrl_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("type");
        QTest::newRow("png with query") << "https://a.example/p/x.PNG?size=2" << 1;
        QTest::newRow("jpg") << "http://a.example/x.jpg" << 1;
        QTest::newRow("jpeg") << "http://a.example/x.jpeg" << 0;
        QTest::newRow("gif") << "http://a.example/x.gif" << 0;
        QTest::newRow("no dot") << "http://a.example/page" << 0;
        QTest::newRow("encoded name") << "http://a.example/a%2Epng" << 1;
    }

    void typeFromUrl()
    {
        QFETCH(QString, url);
        QFETCH(int, type);
        QCOMPARE(LinkPreviewItem::TypeFromUrl(url), type);
        LinkPreviewItem item(url);
        QCOMPARE(item.HasImageUrl(), type == 1);
    }

    void imageUrl_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("expected");
        const QString page = "https://site.example/a/page?q=1#f";
        QTest::newRow("none: favicon") << ""
                                       << "https://site.example/favicon.ico?q=1#f";
        QTest::newRow("protocol-relative") << "//cdn.example/i.png"
                                           << "https://cdn.example/i.png";
        QTest::newRow("absolute path with query") << "/img/i.png?x=2"
                                                  << "https://site.example/img/i.png?q=1#f";
        QTest::newRow("relative without slash") << "img/i.png"
                                                << "";
        QTest::newRow("absolute") << "http://other.example/i.png"
                                  << "http://other.example/i.png";
    }

    void imageUrl()
    {
        QFETCH(QString, image);
        QFETCH(QString, expected);
        QMap<QString, QString> map;
        if (!image.isEmpty())
            map.insert("og:image", image);
        QCOMPARE(
            LinkPreviewItem::ResolveImageUrl(map, "og:image", "https://site.example/a/page?q=1#f"),
            expected);
    }

    void validity_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("image");
        QTest::addColumn<bool>("valid");
        QTest::newRow("page complete") << "http://a.example/"
                                       << "T"
                                       << "D" << true << true;
        QTest::newRow("page without description") << "http://a.example/"
                                                  << "T"
                                                  << "" << true << false;
        QTest::newRow("page without image") << "http://a.example/"
                                            << "T"
                                            << "D" << false << false;
        QTest::newRow("image link with image") << "http://a.example/i.png"
                                               << ""
                                               << "" << true << true;
        QTest::newRow("image link without") << "http://a.example/i.png"
                                            << ""
                                            << "" << false << false;
    }

    void validity()
    {
        QFETCH(QString, url);
        QFETCH(QString, title);
        QFETCH(QString, description);
        QFETCH(bool, image);
        QFETCH(bool, valid);
        LinkPreviewItem item(url);
        if (item.type == LinkPreviewItem::WebPage)
            item.SetMetaTags({ { "og:title", title }, { "og:description", description } });
        if (image)
            item.SetImageData("bytes");
        QCOMPARE(item.IsValid(), valid);
        item.ReleaseData();
        QVERIFY(!item.IsValid());
        QVERIFY(!item.HasImageUrl());
    }

    void cacheRoundTrip()
    {
        LinkPreviewItem first("http://a.example/");
        first.SetMetaTags({ { "title", "T" }, { "og:description", "D" } });
        QCOMPARE(first.GetData()->cacheText,
            QString("{\"og:description\":\"D\",\"og:image\":\"http://a.example/"
                    "favicon.ico\",\"og:title\":\"T\"}"));
        LinkPreviewItem second("http://a.example/");
        second.LoadCache(first.GetData()->cacheText, "png");
        QCOMPARE(second.GetTitle(), "T");
        QVERIFY(second.IsValid());
        second.LoadCache("[1, 2]", "png");
        QVERIFY(second.GetTitle().isEmpty());
        QVERIFY(!second.IsValid());
    }

    void elide_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("expected");
        QString spaced(200, 'a');
        spaced[120] = ' ';
        QTest::newRow("space near the limit") << spaced << 128 << spaced.left(120) + "...";
        QString farSpace(200, 'a');
        farSpace[100] = ' ';
        QTest::newRow("space too far") << farSpace << 128 << farSpace.left(125) + "...";
        QTest::newRow("exactly the limit") << QString(64, 'x') << 64 << QString(64, 'x');
    }

    void elide()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, expected);
        Elide(text, limit);
        QCOMPARE(text, expected);
    }

    void thumbnail_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("favicon stays") << "http://a.example/" << QSize(16, 16) << QSize(16, 16);
        QTest::newRow("page image grows") << "http://a.example/" << QSize(80, 60) << QSize(100, 75);
        QTest::newRow("page image shrinks")
            << "http://a.example/" << QSize(400, 300) << QSize(100, 75);
        QTest::newRow("tall image link")
            << "http://a.example/i.png" << QSize(1000, 2000) << QSize(150, 300);
        QTest::newRow("wide image link")
            << "http://a.example/i.png" << QSize(1000, 500) << QSize(300, 150);
    }

    void thumbnail()
    {
        QFETCH(QString, url);
        QFETCH(QSize, source);
        QFETCH(QSize, expected);
        auto item = LinkPreviewItemPtr::create(url);
        item->SetImageData(PngOfSize(source.width(), source.height()));
        const auto data = ks::webpreview::CreatePreviewLinkData(item);
        QVERIFY(data);
        QCOMPARE(SizeOfPng(item->GetData()->thumbnail), expected);
        QCOMPARE(data->resources.size(), 1);
        QVERIFY(data->resources.first().resource.isValid());
    }

    // Remote texts are text in the block; the host loses an exact "www." only.
    void renderEscapes()
    {
        auto item = LinkPreviewItemPtr::create("http://www.site.example/p?a=1&b=2");
        item->SetMetaTags({ { "og:title", "<b>bold</b>" }, { "og:description", "\"q\" & 'a'" } });
        QVERIFY(ks::webpreview::Render(item));
        const QString html = item->GetData()->html;
        QVERIFY(html.contains("&lt;b&gt;bold&lt;/b&gt;"));
        QVERIFY(!html.contains("<b>"));
        QVERIFY(html.contains("&quot;q&quot; &amp; 'a'"));
        QVERIFY(html.contains(">site.example<"));
        QVERIFY(html.contains("href=\"http://www.site.example/p?a=1&amp;b=2\""));
        QVERIFY(html.contains("${LinkPreviewText}"));

        auto upper = LinkPreviewItemPtr::create("http://WWW.site.example/");
        QVERIFY(ks::webpreview::Render(upper));

        upper->ReleaseData();
        QVERIFY(!ks::webpreview::Render(upper));
        QVERIFY(!ks::webpreview::CreatePreviewLinkData(upper));
    }

    void renderNumbersImages()
    {
        auto first = LinkPreviewItemPtr::create("http://a.example/");
        auto second = LinkPreviewItemPtr::create("http://b.example/");
        QVERIFY(ks::webpreview::Render(first));
        QVERIFY(ks::webpreview::Render(second));
        const int a = first->GetData()->imageName.mid(QString("link_image_").size()).toInt();
        const int b = second->GetData()->imageName.mid(QString("link_image_").size()).toInt();
        QCOMPARE(b, a + 1);
    }

    void storedThumbnail()
    {
        auto item = LinkPreviewItemPtr::create("http://a.example/");
        item->LoadCache("{\"og:title\":\"T\",\"og:description\":\"D\"}", PngOfSize(50, 40));
        auto data = ks::webpreview::CreatePreviewLinkData(item);
        QCOMPARE(data->resources.first().resource.value<QPixmap>().size(), QSize(50, 40));
        QCOMPARE(data->resources.first().title, "T");

        auto broken = LinkPreviewItemPtr::create("http://a.example/");
        broken->LoadCache("{\"og:title\":\"T\"}", "not an image");
        data = ks::webpreview::CreatePreviewLinkData(broken);
        QVERIFY(!data->resources.first().resource.isValid());
    }

    void hugeImageIsNotDecoded()
    {
        auto item = LinkPreviewItemPtr::create("http://a.example/i.png");
        item->SetImageData(PngOfSize(9000, 10));
        QVERIFY(ks::webpreview::Render(item));
        QVERIFY(item->GetData()->thumbnail.isEmpty());
    }
};

QTEST_MAIN(TestItem)
#include "tst_item.moc"
