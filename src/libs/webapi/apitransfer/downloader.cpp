/*
 * Fetches audio files by identifier and keeps them as .wav files in one folder. download() looks
 * first in m_files, then on disk, and only then sends a request; the reply body goes through
 * store(), which writes the file and records its path in m_files. m_transfers maps replies to
 * identifiers for as long as the replies exist, which is how abort() finds them. Connection
 * settings are passed straight on to the dispatcher, which does the HTTP work.
 */
#include "webapi/apitransfer/downloader.h"

#include "webapi/logging.h"
#include <QtCore/QCryptographicHash>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>
#include <QtNetwork/QNetworkReply>

namespace ChatApi {

namespace {

const QString ProductFolder = QStringLiteral("Kavro Solvek");
const QString Extension = QStringLiteral(".wav");

bool isSafe(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
        (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
        (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
        c == QLatin1Char('_') || c == QLatin1Char('.');
}

/// The identifier as a file name. The service's identifiers are digits and come through
/// unchanged; anything else is replaced, with a digest of the whole identifier appended so that
/// two identifiers never share a file.
QString fileNameOf(const QString &fileId)
{
    // "12345" stays as it is; "a/b" becomes "a_b-" and 16 hex digits; ".." becomes "_.-" and 16
    // hex digits.
    QString name;
    bool changed = false;
    for (const QChar c : fileId) {
        changed |= !isSafe(c);
        name.append(isSafe(c) ? c : QLatin1Char('_'));
    }
    // "." and ".." are safe characters but name no file of their own.
    changed |= name.startsWith(QLatin1Char('.'));
    if (name.startsWith(QLatin1Char('.')))
        name.replace(0, 1, QLatin1Char('_'));
    // The digest is taken from fileId, not from the cleaned name: "a/b" and "a:b" both clean to
    // "a_b" and differ only here.
    if (changed)
        name += QLatin1Char('-') +
            QString::fromLatin1(
                QCryptographicHash::hash(fileId.toUtf8(), QCryptographicHash::Sha256)
                    .toHex()
                    .left(16));
    return name;
}

} // namespace

Downloader::Downloader(QNetworkAccessManager *manager, QObject *parent)
    : QObject(parent)
    , m_dispatcher(manager)
    , m_folder(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) +
          QDir::separator() + ProductFolder)
{
}

Downloader::~Downloader()
{
    // The dispatcher, destroyed after this, aborts them; nothing of theirs may reach us then.
    for (auto it = m_transfers.cbegin(); it != m_transfers.cend(); ++it)
        disconnect(it.key(), nullptr, this, nullptr);
}

void Downloader::setCredentials(const QString &user, const QString &password)
{
    m_dispatcher.setCredentials(user, password);
}

void Downloader::setApiUrl(const QString &url)
{
    m_dispatcher.setApiBaseUrl(url);
}

void Downloader::setClientIdentitySource(const RequestDispatcher::ClientIdentitySource &source)
{
    m_dispatcher.setClientIdentitySource(source);
}

void Downloader::setNetworkAccessManager(QNetworkAccessManager *manager)
{
    m_dispatcher.setNetworkAccessManager(manager);
}

void Downloader::setTransferTimeout(int milliseconds)
{
    m_dispatcher.setTransferTimeout(milliseconds);
}

void Downloader::setDownloadFolder(const QString &folder)
{
    m_folder = folder;
}

QString Downloader::localPath(const QString &fileId) const
{
    if (fileId.isEmpty())
        return QString();
    return m_folder + QDir::separator() + fileNameOf(fileId) + Extension;
}

QtPromise::QPromise<QString> Downloader::download(const QString &fileId)
{
    if (fileId.isEmpty()) {
        qCWarning(lcApiTransfer) << "Downloader: no file identifier";
        return QtPromise::QPromise<QString>::resolve(QString());
    }
    if (m_files.contains(fileId))
        return QtPromise::QPromise<QString>::resolve(m_files.value(fileId));
    const QString path = localPath(fileId);
    // A file left by an earlier run counts as fetched; a folder of that name does not.
    if (QFileInfo(path).isFile()) {
        m_files.insert(fileId, path);
        return QtPromise::QPromise<QString>::resolve(path);
    }

    Request request;
    request.setPath(QStringLiteral("/autosecretary/getFile"));
    request.setBody(QJsonObject { { QLatin1String("fileId"), fileId } });
    QPointer<Downloader> self(this);
    // Runs inside send(), while this object still exists, so it may capture this; the continuation
    // below runs later and goes through the QPointer.
    const auto observe = [this, fileId](QNetworkReply *reply) {
        m_transfers.insert(reply, fileId);
        connect(reply, &QNetworkReply::downloadProgress, this,
            [this, fileId](
                qint64 received, qint64 total) { emit downloadProgress(fileId, received, total); });
        // The pointer is only a key here: the reply is already being destroyed and must not be
        // used.
        connect(reply, &QObject::destroyed, this, [this, reply] { m_transfers.remove(reply); });
    };
    return m_dispatcher.send(request, observe).then([self, fileId](const QByteArray &body) {
        // The downloader may be deleted after the body has arrived but before this continuation
        // runs.
        if (!self)
            return QtPromise::QPromise<QString>::reject(QtPromise::QPromiseContextException());
        return QtPromise::QPromise<QString>::resolve(self->store(fileId, body));
    });
}

// One identifier can have several replies, because a second download() made before the first is
// stored sends its own request; keys() collects all of them.
void Downloader::abort(const QString &fileId)
{
    // Aborting finishes the reply; its entry goes once it is deleted.
    const QList<QNetworkReply *> replies = m_transfers.keys(fileId);
    for (QNetworkReply *reply : replies)
        reply->abort();
}

QString Downloader::store(const QString &fileId, const QByteArray &content)
{
    // An empty reply leaves no file, so the caller gets an empty path and a later download() asks
    // again.
    if (content.isEmpty())
        return QString();
    const QString path = localPath(fileId);
    if (!QDir().mkpath(m_folder)) {
        qCWarning(lcApiTransfer) << "Downloader: cannot make the folder" << m_folder;
        return QString();
    }
    // Written beside and renamed over: a reader never sees half a file.
    QSaveFile file(path);
    // The checks run in order and stop at the first failure; without a successful commit() the
    // target file stays as it was and the temporary one is discarded.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() ||
        !file.commit()) {
        qCWarning(lcApiTransfer) << "Downloader: cannot store" << path << file.errorString();
        return QString();
    }
    // Recorded only after the commit, so a failed write is tried again by the next download().
    m_files.insert(fileId, path);
    qCDebug(lcApiTransfer) << "file saved " << fileId;
    return path;
}

} // namespace ChatApi
