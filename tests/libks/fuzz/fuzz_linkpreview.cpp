// A linked page is whatever its server sends: the preview's reader of its head (charset, title,
// description and Open Graph tags) must survive any bytes, with or without a charset header.
#include <QtCore/QByteArray>
#include <QtCore/QMap>

#include "libks/webpreview/impl/htmlparser.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QByteArray &charset : { QByteArray("utf-8"), QByteArray("windows-1251") }) {
        QMap<QString, QString> map;
        ks::webpreview::ParseHtml(body, charset, map);
    }
    ks::webpreview::FindCharset(body, QByteArray("utf-8"));
    return 0;
}
