// The pictures a peer or a linked page sends (a message's preview, a link's picture) as the
// client decodes them: fitted to the size shown, never larger, and never beyond the reader's
// allocation limit. Nothing may crash or hang.
#include <QtCore/QByteArray>
#include <QtCore/QSize>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include "solvek/ui/avatarimages.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // The first two bytes pick the size shown (1 to 256 pixels a side).
    const QSize shown(1 + data[0], 1 + data[1]);
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 2, qsizetype(size - 2));
    const QImage fitted = ks::gui::avatarimages::DecodeFitted(bytes, shown);
    if (!fitted.isNull() && (fitted.width() > shown.width() || fitted.height() > shown.height()))
        abort();
    // A link's kept picture is read back as PNG.
    QImage::fromData(bytes, "PNG");
    return 0;
}
