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
    m_separator = separator;
    emit separatorChanged(m_separator);
}

void CsvPhoneParser::parse(const QUrl &fileUrl)
{
    delete m_reading;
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

    auto promise = std::make_shared<QPromise<QStringList>>();
    auto *watcher = new QFutureWatcher<QStringList>(this);
    m_reading = watcher;
    const QString fileName = info.fileName();
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, fileName] {
        watcher->deleteLater();
        const QFuture<QStringList> future = watcher->future();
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
        if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxFileSize)
            promise->addResult(
                PhoneNumbers(ReadFields(QString::fromUtf8(file.readAll()), separator)));
        promise->finish();
    });
}

void CsvPhoneParser::Finish(const QString &fileName, const QStringList &numbers)
{
    if (m_fileName != fileName) {
        m_fileName = fileName;
        emit fileNameChanged(m_fileName);
    }
    emit parsed(numbers);
}

QStringList CsvPhoneParser::ReadFields(const QString &text, const QString &separator)
{
    QStringList fields;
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
            fields.append(quoted + text.mid(fieldStart, end - fieldStart));
            quoted.clear();
            fieldQuoted = false;
        } else {
            qsizetype stop = end;
            if (stop > fieldStart && data[stop - 1] == QLatin1Char('\r'))
                --stop;
            fields.append(text.mid(fieldStart, stop - fieldStart));
        }
    };

    qsizetype i = 0;
    while (i < n) {
        const QChar c = data[i];
        if (c == QLatin1Char('"') && i == fieldStart) {
            // A quoted field: its text up to the closing quote, "" standing for one quote.
            fieldQuoted = true;
            qsizetype j = i + 1;
            while (j < n) {
                if (data[j] == QLatin1Char('"')) {
                    if (j + 1 < n && data[j + 1] == QLatin1Char('"')) {
                        quoted += text.mid(i + 1, j + 1 - (i + 1));
                        i = j + 1;
                        j = i + 1;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            quoted += text.mid(i + 1, j - (i + 1));
            // Whatever follows the closing quote up to the field's end belongs to it.
            i = j + 1;
            fieldStart = i;
            continue;
        }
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
    if (fieldStart < n || fieldQuoted)
        endField(n);
    return fields;
}

QStringList CsvPhoneParser::PhoneNumbers(const QStringList &fields)
{
    QStringList numbers;
    QSet<QString> seen;
    for (const QString &field : fields) {
        QString number = Utils::cleanPhoneNumber(field);
        if (number.isEmpty())
            continue;
        number.truncate(kMaxNumberLength);
        if (seen.contains(number))
            continue;
        seen.insert(number);
        numbers.append(number);
    }
    return numbers;
}

} // namespace QmlApp
