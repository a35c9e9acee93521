// What the support desk writes (HTML) as the ticket's conversation shows it: its text only, then
// escaped for the row. Nothing may crash or hang, and the row holds no markup of the desk's.
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>

#include "models/messages/messagelistitem.h"
#include "models/support/bpmmessagemodel.h"

#include <cstdint>
#include <cstdlib>

// The text document lays out with fonts, which need a GUI application (offscreen).
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString html = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = Models::BpmMessageModel::supportHtmlToText(html);
    const QString row =
        Models::MessageListItem::MessageTextToHtml(text, {}, {}, QColor(0x2f, 0x80, 0xed));
    // Links found in the text are the builder's own anchors; nothing else is markup.
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression allowed(
        QStringLiteral("^<(/a|br|a href=\"[^\"<>]*\"[^<>]*)>$"));
    for (auto it = tag.globalMatch(row); it.hasNext();) {
        if (!allowed.match(it.next().captured()).hasMatch())
            abort();
    }
    return 0;
}
