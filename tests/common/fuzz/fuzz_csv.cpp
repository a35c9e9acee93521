// A mailing list's CSV file is whatever the user was given: both readers of its numbers (the
// text one and the one over UTF-8 bytes) survive any bytes and keep numbers within bounds.
#include <QtCore/QByteArray>

#include "common/tools/csvphonenumbers.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the separator, as the page's choice does.
    static const char *const separators[] = { "\n", ",", ";", "\t", "||" };
    const QString separator = QString::fromLatin1(separators[data[0] % 5]);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QStringList fromBytes = tools::csv::PhoneNumbersOfUtf8(bytes, separator);
    const QString text = QString::fromUtf8(bytes);
    const QStringList fromText = tools::csv::PhoneNumbersOf(text, separator);
    for (const QStringList &numbers : { fromBytes, fromText }) {
        for (const QString &number : numbers) {
            if (number.isEmpty() || number.size() > tools::csv::kMaxNumberLength)
                abort();
        }
    }
    tools::csv::ReadFields(text, separator);
    return 0;
}
