#include "common/tools/csvphonenumbers.h"

#include <QtCore/QSet>

#include <algorithm>
#include <string>
#include <vector>

#include "common/tools/phonedigits.h"

namespace tools::csv {

namespace {

/// Calls `field(begin, length)` with each field of the text in order.
template<class Char, class FieldFunction>
void ForEachField(const Char *data, qsizetype n, const Char *separator, qsizetype separatorLength,
    FieldFunction field)
{
    constexpr Char kQuote = Char('"');
    constexpr Char kLineFeed = Char('\n');
    const bool simpleSeparator = separatorLength == 1;
    const Char separatorChar = simpleSeparator ? separator[0] : Char(0);
    std::basic_string<Char> quoted;
    qsizetype fieldStart = 0;
    bool fieldQuoted = false;

    const auto endField = [&](qsizetype end) {
        if (fieldQuoted) {
            quoted.append(data + fieldStart, size_t(end - fieldStart));
            field(quoted.data(), qsizetype(quoted.size()));
            quoted.clear();
            fieldQuoted = false;
            return;
        }
        qsizetype stop = end;
        if (stop > fieldStart && data[stop - 1] == Char('\r'))
            --stop;
        field(data + fieldStart, stop - fieldStart);
    };
    const auto atSeparator = [&](qsizetype i) {
        if (simpleSeparator)
            return data[i] == separatorChar;
        return separatorLength > 0 && n - i >= separatorLength &&
            std::equal(separator, separator + separatorLength, data + i);
    };

    qsizetype i = 0;
    while (i < n) {
        const Char c = data[i];
        if (c == kQuote && i == fieldStart) {
            // A quoted field: its text up to the closing quote, "" standing for one quote.
            fieldQuoted = true;
            qsizetype j = i + 1;
            while (j < n) {
                if (data[j] == kQuote) {
                    if (j + 1 < n && data[j + 1] == kQuote) {
                        quoted.append(data + i + 1, size_t(j + 1 - (i + 1)));
                        i = j + 1;
                        j = i + 1;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            quoted.append(data + i + 1, size_t(qMin(j, n) - (i + 1)));
            // Whatever follows the closing quote up to the field's end belongs to it.
            i = j + 1;
            fieldStart = qMin(i, n);
            continue;
        }
        if (atSeparator(i)) {
            endField(i);
            i += separatorLength;
            fieldStart = i;
            continue;
        }
        if (c == kLineFeed) {
            endField(i);
            ++i;
            fieldStart = i;
            continue;
        }
        ++i;
    }
    if (fieldStart < n || fieldQuoted)
        endField(n);
}

const char16_t *CsvUnits(const QString &text)
{
    return reinterpret_cast<const char16_t *>(text.constData());
}

} // namespace

QStringList ReadFields(const QString &text, const QString &separator)
{
    QStringList fields;
    ForEachField(CsvUnits(text), text.size(), CsvUnits(separator), separator.size(),
        [&fields](const char16_t *field, qsizetype length) {
            fields.append(QStringView(field, length).toString());
        });
    return fields;
}

namespace {

/// The numbers seen, as non-zero keys in one flat table with linear probing: a file of a
/// million numbers costs about one memory access per number, where a node-based set of the
/// same keys spends most of the read on its own lookups.
class CsvSeenKeys
{
public:
    /// True when the key was not there yet.
    bool Insert(quint64 key)
    {
        // Grown at 70% full: linear probing stays short, the table small.
        if ((m_count + 1) * 10 > m_slots.size() * 7)
            Grow();
        const size_t mask = m_slots.size() - 1;
        for (size_t slot = Mix(key) & mask;; slot = (slot + 1) & mask) {
            if (m_slots[slot] == key)
                return false;
            if (m_slots[slot] == 0) {
                m_slots[slot] = key;
                ++m_count;
                return true;
            }
        }
    }

    /// Room for that many keys at once: a table grown step by step moves every key again.
    void Reserve(size_t keys)
    {
        size_t size = 1024;
        while (size * 7 < keys * 10)
            size *= 2;
        if (size > m_slots.size() && m_count == 0)
            m_slots.assign(size, 0);
    }

private:
    static size_t Mix(quint64 key)
    {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdULL;
        key ^= key >> 33;
        return size_t(key);
    }

    void Grow()
    {
        std::vector<quint64> old(m_slots.empty() ? 1024 : m_slots.size() * 2, 0);
        old.swap(m_slots);
        const size_t mask = m_slots.size() - 1;
        for (const quint64 key : old) {
            if (key == 0)
                continue;
            size_t slot = Mix(key) & mask;
            while (m_slots[slot] != 0)
                slot = (slot + 1) & mask;
            m_slots[slot] = key;
        }
    }

    std::vector<quint64> m_slots;
    size_t m_count = 0;
};

struct CsvNumberCollector
{
    QStringList numbers;
    // A number of up to 17 digits is kept as its value and length (so "012" and "12" stay
    // apart, and no key is 0): an integer key is what makes the first-occurrence check cheap
    // on a large file.
    CsvSeenKeys seenShort;
    QSet<QString> seenLong;

    static constexpr qsizetype kShortDigits = 17;

    void Add(QString number)
    {
        if (number.isEmpty())
            return;
        number.truncate(kMaxNumberLength);
        if (IsFresh(number))
            numbers.append(std::move(number));
    }

    bool IsFresh(const QString &number)
    {
        if (number.size() <= kShortDigits) {
            quint64 key = 0;
            bool digits = true;
            for (const QChar c : number) {
                const char16_t u = c.unicode();
                digits = digits && u >= u'0' && u <= u'9';
                key = key * 10 + (u - u'0');
            }
            if (digits)
                return seenShort.Insert(key * 32 + quint64(number.size()));
        }
        const qsizetype before = seenLong.size();
        seenLong.insert(number);
        return seenLong.size() != before;
    }

    // Room for a number per line of the shortest kind: the list is not copied over and over
    // as a large file is read.
    void Reserve(qsizetype textLength) { numbers.reserve(textLength / 12 + 1); }
    // Room for every field there can be: the table then never grows during the read.
    void ReserveFields(qsizetype fields)
    {
        numbers.reserve(fields);
        seenShort.Reserve(size_t(fields));
    }
};

} // namespace

QStringList PhoneNumbersOf(const QString &text, const QString &separator)
{
    CsvNumberCollector collector;
    collector.Reserve(text.size());
    ForEachField(CsvUnits(text), text.size(), CsvUnits(separator), separator.size(),
        [&collector](const char16_t *field, qsizetype length) {
            collector.Add(tools::phone::CleanDigits(QStringView(field, length)));
        });
    return collector.numbers;
}

QStringList PhoneNumbersOfUtf8(QByteArrayView text, const QString &separator)
{
    CsvNumberCollector collector;
    const QByteArray separatorBytes = separator.toUtf8();
    // Fields end at a line feed or at the separator: counting their bytes bounds the fields.
    qsizetype fields = 1 + qsizetype(std::count(text.begin(), text.end(), '\n'));
    if (!separatorBytes.isEmpty() && separatorBytes.front() != '\n')
        fields += qsizetype(std::count(text.begin(), text.end(), separatorBytes.front()));
    collector.ReserveFields(fields);
    ForEachField(text.data(), text.size(), separatorBytes.constData(), separatorBytes.size(),
        [&collector](const char *field, qsizetype length) {
            // Bytes of other characters are never digits: read as Latin-1 they are dropped too.
            collector.Add(tools::phone::CleanDigits(QLatin1StringView(field, length)));
        });
    return collector.numbers;
}

QStringList PhoneNumbers(const QStringList &fields)
{
    CsvNumberCollector collector;
    for (const QString &field : fields)
        collector.Add(tools::phone::CleanDigits(field));
    return collector.numbers;
}

} // namespace tools::csv
