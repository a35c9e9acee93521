/*
 * Takes one link preview from cached page data to the HTML shown by a rich text editor, and checks
 * that text from the remote page stays text. The colour and the document are set before the
 * preview, so that its pictures have a document to go into.
 */
#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QTextDocument>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickTextDocument>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

#include "libks/webpreview/impl/previewrender.h"
#include "qmlapp/services/linkpreviewdocument.h"

class TestLinkPreviewDocument : public QObject
{
    Q_OBJECT

private slots:
    void linkPreviewBlock()
    {
        QImage picture(120, 80, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        auto item = ks::webpreview::LinkPreviewItemPtr::create("https://www.site.example/page");
        // The title contains markup on purpose; it must come out as visible characters.
        item->LoadCache("{\"og:title\":\"<b>Title</b>\",\"og:description\":\"About it\"}", png);
        const auto data = ks::webpreview::CreatePreviewLinkData(item);
        QVERIFY(data);

        // A read-only rich text editor, as the message's block is.
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nTextEdit { textFormat: TextEdit.RichText }", {});
        std::unique_ptr<QObject> view(component.create());
        QVERIFY(view);
        auto *quick = view->property("textDocument").value<QQuickTextDocument *>();
        // The document belongs to the editor, so view has to stay alive while block works on it.
        QTextDocument *document = quick->textDocument();

        LinkPreviewDocument block;
        block.setTextColor(Qt::red);
        block.setDocument(quick);
        QSignalSpy changed(&block, &LinkPreviewDocument::previewChanged);
        block.setPreview(QVariant::fromValue(*data));
        // One assignment gives one signal, although title, text and pictures change together.
        QCOMPARE(changed.size(), 1);
        QVERIFY(block.hasPreview());
        QCOMPARE(block.title(), "<b>Title</b>");
        // The editor shows the block as its text. The remote title is text, the picture a
        // resource of the document, the placeholder of the text colour filled.
        view->setProperty("text", block.html());
        // Had the title been read as HTML, the plain text would contain "Title" without its tags.
        const QString plain = document->toPlainText();
        QVERIFY(plain.contains("<b>Title</b>"));
        QVERIFY(plain.contains("site.example"));
        QVERIFY(
            !document->resource(QTextDocument::ImageResource, data->resources.at(0).name).isNull());
        QVERIFY(!document->toHtml().contains("${LinkPreviewText}"));

        // A value of another type clears the block instead of keeping the old preview.
        block.setPreview(QVariant(42));
        QVERIFY(!block.hasPreview());
        QCOMPARE(block.html(), QString());

        // The web address opens; script and local file addresses are refused.
        QVERIFY(LinkPreviewDocument::isOpenableLink("https://a.example/"));
        QVERIFY(!LinkPreviewDocument::isOpenableLink("javascript:alert(1)"));
        QVERIFY(!LinkPreviewDocument::isOpenableLink("file:///etc/passwd"));
    }
};

QTEST_MAIN(TestLinkPreviewDocument)
#include "tst_linkpreviewdocument.moc"
