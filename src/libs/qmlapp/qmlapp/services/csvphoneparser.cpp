/*
 * Checks a chosen file, reads it on a pool thread and hands its phone numbers back through a
 * future watcher. An attempt ends in a parsed signal, with an empty list on failure, unless a
 * newer parse supersedes it; failures of the first checks emit it before parse() returns.
 */
#include "qmlapp/services/csvphoneparser.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPromise>
#include <QtCore/QThreadPool>

#include <memory>

#include "qmlapp/services/qmlutils.h"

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
    // Deleting the watcher drops its finished handler; a pool job already running goes on, but its
    // result reaches nobody.
    delete m_reading;
    // A plain path such as /tmp/a.csv makes a URL without a scheme, which Qt does not count as
    // local, so its text is taken as the path.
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
        // The size is tested again because the file may have grown since. Adding no result is how
        // the finished handler learns of a failure.
        if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxFileSize)
            promise->addResult(PhoneNumbersOfUtf8(file.readAll(), separator));
        promise->finish();
    });
}

void CsvPhoneParser::Finish(const QString &fileName, const QStringList &numbers)
{
    if (m_fileName != fileName) {
        // Set before parsed is emitted, so its listeners read the new name; a failed read keeps
        // the old one.
        m_fileName = fileName;
        emit fileNameChanged(m_fileName);
    }
    emit parsed(numbers);
}

} // namespace QmlApp
