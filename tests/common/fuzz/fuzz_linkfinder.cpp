// The link finder runs on every message a peer sends: whatever the text, the ranges it finds
// lie inside the text.
#include <QtCore/QString>

#include "common/tools/url.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const tools::url::UrlRange &range : tools::url::FindUrlRanges(text)) {
        if (range.start < 0 || range.length <= 0 || range.start + range.length > text.size())
            abort();
    }
    return 0;
}
