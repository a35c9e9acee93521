/*
 * Reads a delimited text file and reports the distinct phone numbers in it, in order of first
 * appearance. parse checks the file on the calling thread, then a pool thread reads and splits it,
 * and a future watcher brings the list back to the parser, which emits parsed. The worker has its
 * own copies of the path and separator and does not touch the parser, so the parser may be changed
 * or destroyed meanwhile. Splitting hands out views of the text, so a large file does not cost a
 * string per raw field.
 */
#include "services/csvphoneparser.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPromise>
#include <QtCore/QSet>
#include <QtCore/QThreadPool>

#include <memory>

#include "services/qmlutils.h"

namespace QmlApp {

CsvPhoneParser::CsvPhoneParser(QObject *parent)
    : QObject(parent)
{
}

CsvPhoneParser::~CsvPhoneParser() = default;

void CsvPhoneParser::setSeparator(const QString &separator)
{
    if (m_separator == separator)
        return;
    // Takes effect at the next parse; one already running keeps the copy it started with.
    m_separator = separator;
    emit separatorChanged(m_separator);
}

void CsvPhoneParser::parse(const QUrl &fileUrl)
{
    // Drops the watcher of an earlier parse, and its finished connection with it, so a late result
    // cannot arrive after a newer one. The earlier pool task still runs to its end, but nobody
    // receives its list.
    delete m_reading;
    // A url without the file scheme is tried as a plain path, so "/tmp/a.csv" works as well as its
    // file url.
    const QString path = fileUrl.isLocalFile() ? fileUrl.toLocalFile() : fileUrl.toString();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        Utils::showNotification(Utils::Error, tr("Файл не существует"));
        emit parsed({});
        return;
    }
    if (info.size() > kMaxFileSize) {
        Utils::showNotification(
            Utils::Error, tr("Размер файла превышает %1 МБ").arg(kMaxFileSize / (1024 * 1024)));
        emit parsed({});
        return;
    }

    // QPromise cannot be copied, so a shared pointer lets the task's lambda be copied and keeps
    // the promise alive until the task ends.
    auto promise = std::make_shared<QPromise<QStringList>>();
    auto *watcher = new QFutureWatcher<QStringList>(this);
    m_reading = watcher;
    const QString fileName = info.fileName();
    // Connected before setFuture, so that a task finishing very early is not missed.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, fileName] {
        watcher->deleteLater();
        const QFuture<QStringList> future = watcher->future();
        // No result means the task could not open the file or found it too large, and result()
        // must not be called then. An empty file does give a result, an empty list, and goes on to
        // Finish.
        if (future.resultCount() == 0) {
            Utils::showNotification(Utils::Error, tr("Файл не существует"));
            emit parsed({});
            return;
        }
        Finish(fileName, future.result());
    });
    watcher->setFuture(promise->future());
    promise->start();
    const QString separator = m_separator;
    QThreadPool::globalInstance()->start([promise, path, separator] {
        QFile file(path);
        // The size is checked again because the file may have grown since parse looked at it.
        if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxFileSize)
            promise->addResult(PhoneNumbersOf(QString::fromUtf8(file.readAll()), separator));
        promise->finish();
    });
}

void CsvPhoneParser::Finish(const QString &fileName, const QStringList &numbers)
{
    // The name is updated before parsed is emitted, so a handler of parsed already sees the new
    // one. A failed parse leaves the old name.
    if (m_fileName != fileName) {
        m_fileName = fileName;
        emit fileNameChanged(m_fileName);
    }
    emit parsed(numbers);
}

// Calls field for each field in order, empty ones between separators included. The view is valid
// only during the call, as it points into the text or into a buffer that is then cleared. A
// separator or line break at the very end adds no empty field: "1;2;" gives 1 and 2.
template<class FieldFunction>
void CsvPhoneParser::ForEachField(
    const QString &text, const QString &separator, FieldFunction field)
{
    const qsizetype n = text.size();
    const QChar *data = text.constData();
    const QStringView separatorView(separator);
    const qsizetype separatorLength = separator.size();
    const bool simpleSeparator = separatorLength == 1;
    const QChar separatorChar = simpleSeparator ? separator.at(0) : QChar();
    QString quoted;
    qsizetype fieldStart = 0;
    bool fieldQuoted = false;

    const auto endField = [&](qsizetype end) {
        if (fieldQuoted) {
            quoted += QStringView(data + fieldStart, end - fieldStart);
            field(QStringView(quoted));
            quoted.clear();
            fieldQuoted = false;
            return;
        }
        qsizetype stop = end;
        if (stop > fieldStart && data[stop - 1] == QLatin1Char('\r'))
            --stop;
        field(QStringView(data + fieldStart, stop - fieldStart));
    };

    qsizetype i = 0;
    while (i < n) {
        const QChar c = data[i];
        if (c == QLatin1Char('"') && i == fieldStart) {
            // A quoted field: its text up to the closing quote, "" standing for one quote.
            fieldQuoted = true;
            // With ; as separator, "1""2";3 first adds 1 and one quote to the buffer, then 2 from
            // after the pair, and the field comes out as 1"2. Separators and line breaks inside
            // the quotes are plain text.
            qsizetype j = i + 1;
            while (j < n) {
                if (data[j] == QLatin1Char('"')) {
                    if (j + 1 < n && data[j + 1] == QLatin1Char('"')) {
                        quoted += QStringView(data + i + 1, j + 1 - (i + 1));
                        i = j + 1;
                        j = i + 1;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            quoted += QStringView(data + i + 1, qMin(j, n) - (i + 1));
            // Whatever follows the closing quote up to the field's end belongs to it.
            i = j + 1;
            // An unclosed quote leaves j at n and i past it, so the start is held at n to keep the
            // later subtraction from going negative.
            fieldStart = qMin(i, n);
            continue;
        }
        // An empty separator never matches, so only line breaks split the text. Near the end the
        // compared view is shorter than a long separator and so cannot equal it.
        const bool atSeparator = simpleSeparator
            ? c == separatorChar
            : (separatorLength > 0 &&
                  QStringView(data + i, qMin(separatorLength, n - i)) == separatorView);
        if (atSeparator) {
            endField(i);
            i += separatorLength;
            fieldStart = i;
            continue;
        }
        if (c == QLatin1Char('\n')) {
            endField(i);
            ++i;
            fieldStart = i;
            continue;
        }
        ++i;
    }
    // The second condition is for a quoted field that closes at the very end, where fieldStart is
    // already n.
    if (fieldStart < n || fieldQuoted)
        endField(n);
}

QStringList CsvPhoneParser::ReadFields(const QString &text, const QString &separator)
{
    QStringList fields;
    ForEachField(
        text, separator, [&fields](QStringView field) { fields.append(field.toString()); });
    return fields;
}

namespace {

struct CsvNumberCollector
{
    QStringList numbers;
    // A number of up to 17 digits is kept as its value and length (so "012" and "12" stay
    // apart): hashing an integer is what makes the first-occurrence check cheap on a large file.
    QSet<quint64> seenShort;
    QSet<QString> seenLong;

    static constexpr qsizetype kShortDigits = 17;

    void Add(QString number)
    {
        if (number.isEmpty())
            return;
        // Cut before the duplicate check, so numbers that differ only beyond the limit count as
        // one.
        number.truncate(CsvPhoneParser::kMaxNumberLength);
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
            if (digits) {
                const qsizetype before = seenShort.size();
                // The length takes the low five bits: "12" gives 12 * 32 + 2 = 386 and "012" gives
                // 387. Seventeen digits times 32 still fit in 64 bits, eighteen might not, so
                // kShortDigits must not be raised.
                seenShort.insert(key * 32 + quint64(number.size()));
                return seenShort.size() != before;
            }
        }
        // Longer numbers and those with a non-digit are compared as text. The set's size grows
        // only for a new entry, so one insertion also answers the question.
        const qsizetype before = seenLong.size();
        seenLong.insert(number);
        return seenLong.size() != before;
    }

    // Room for a number per line of the shortest kind, so a large file is not rehashed
    // over and over as it is read.
    void Reserve(qsizetype textLength)
    {
        const qsizetype lines = textLength / 12 + 1;
        seenShort.reserve(lines);
        numbers.reserve(lines);
    }
};

} // namespace

// Runs on the pool thread, so it keeps all its state in the local collector.
QStringList CsvPhoneParser::PhoneNumbersOf(const QString &text, const QString &separator)
{
    CsvNumberCollector collector;
    collector.Reserve(text.size());
    ForEachField(text, separator,
        [&collector](QStringView field) { collector.Add(Utils::CleanPhoneDigits(field)); });
    return collector.numbers;
}

QStringList CsvPhoneParser::PhoneNumbers(const QStringList &fields)
{
    CsvNumberCollector collector;
    for (const QString &field : fields)
        collector.Add(Utils::cleanPhoneNumber(field));
    return collector.numbers;
}

} // namespace QmlApp
