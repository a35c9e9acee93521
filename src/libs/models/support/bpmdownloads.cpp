/*
 * Downloads attachments to disk and keeps a State for them in m_states, keyed by comment id and
 * attachment index. A click enters through activate, which cancels, opens, adopts a file already
 * on disk or calls start. start streams the reply into a temporary file beside the target; finish
 * renames that file to a free name and reports through changed. The reply stored in the State ties
 * the two together: finish ignores a reply that is no longer the stored one. restore and refresh
 * bring m_states in line with the disk, and files turns it into JSON.
 */
#include "models/support/bpmdownloads.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include <QtCore/QMetaEnum>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <QtNetwork/private/qnetworkaccessmanager_p.h>

#include <QtCore/QSemaphore>
#include <QtCore/QThread>

#include "common/http/origin.h"
#include "libks/gui/history/base/utils/formatting.h"
#include "models/logging.h"

namespace Models {

namespace {

// How much the network layer may buffer before readAll takes it: 512 * 1024 = 524288 bytes. start
// sets it on the reply.
constexpr qint64 kDownloadReadAhead = 512 * 1024;
/// Set on a reply cut off for bringing more than its declared size.
constexpr char kOversized[] = "ksOversized";

/// Holds the manager's network thread from before a request is posted to it until its read-ahead
/// bound is. Qt passes the bound as a second event after the request; a network thread that runs
/// the request first and reads a fast link meanwhile hands that data over uncounted, and the bound
/// is then off by as much for the whole download (tens of MiB on loopback).
class NetworkThreadHold
{
public:
    explicit NetworkThreadHold(QNetworkAccessManager *network)
    {
        // The manager starts its thread with its first request; earlier there is nothing to hold.
        QThread *thread =
            static_cast<QNetworkAccessManagerPrivate *>(QObjectPrivate::get(network))->thread;
        if (!thread || !thread->isRunning())
            return;
        // A semaphore remembers a release that comes early, so nothing is lost if this object is
        // destroyed before the network thread reaches tryAcquire. The two sides share ownership
        // because either can outlast the other.
        m_gate = std::make_shared<QSemaphore>();
        // Calls queued to an object run in that object's thread in posting order, so this one
        // occupies the network thread ahead of the request that start posts right after it.
        auto *holder = new QObject;
        holder->moveToThread(thread);
        QMetaObject::invokeMethod(
            holder,
            [gate = m_gate, holder] {
                // Bounded: the network thread never waits long for a stalled caller.
                gate->tryAcquire(1, 1000);
                // The holder lives in the network thread by now, so its deletion is left to that
                // thread's event loop.
                holder->deleteLater();
            },
            Qt::QueuedConnection);
    }
    ~NetworkThreadHold()
    {
        if (m_gate)
            m_gate->release();
    }
    NetworkThreadHold(const NetworkThreadHold &) = delete;
    NetworkThreadHold &operator=(const NetworkThreadHold &) = delete;

private:
    std::shared_ptr<QSemaphore> m_gate;
};

qint64 bpmFileSize(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.size() : 0;
}

/// The first of "name.ext", "name (1).ext", "name (2).ext" ... that no file takes.
QString bpmFreeName(const QString &folder, const QString &name)
{
    // With "archive.tar.gz" the base is "archive.tar" and the suffix "gz", so the second copy
    // becomes "archive.tar (1).gz".
    const QFileInfo info(name);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString candidate = folder + QLatin1Char('/') + name;
    // exists() follows links and reports false for a link whose target is missing, so links are
    // tested separately and a dangling one counts as taken too.
    for (int n = 1; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = QStringLiteral("%1/%2 (%3)%4").arg(folder, base).arg(n).arg(suffix);
    return candidate;
}

} // namespace

BpmDownloads::BpmDownloads(Hooks hooks, QObject *parent)
    : QObject(parent)
    , m_hooks(std::move(hooks))
{
}

BpmDownloads::~BpmDownloads()
{
    // A reply finishing after the model is gone would write nowhere.
    for (auto &row : m_states) {
        for (State &state : row) {
            if (QNetworkReply *reply = state.reply) {
                // Disconnecting comes first because abort emits finished, which would otherwise
                // run finish on an object being destroyed. It also drops the captured temporary
                // file, which removes itself from disk.
                reply->disconnect(this);
                reply->abort();
                reply->deleteLater();
            }
        }
    }
}

// Keeps what follows the last separator of either kind, drops control characters, then trims.
// "C:\docs\a.txt" gives "a.txt"; "docs/" leaves nothing and becomes "attachment".
QString BpmDownloads::plainName(const QString &filename)
{
    QString name = filename;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1);
    QString clean;
    for (const QChar c : std::as_const(name)) {
        if (c.category() != QChar::Other_Control)
            clean.append(c);
    }
    // Trimming and the dot checks come after the control characters are gone, so a ".." padded
    // with spaces or line breaks is still recognised.
    clean = clean.trimmed();
    if (clean.isEmpty() || clean == QLatin1String(".") || clean == QLatin1String(".."))
        return QStringLiteral("attachment");
    return clean;
}

bool BpmDownloads::isRunnable(const QString &path)
{
    static const QStringList suffixes { QStringLiteral("desktop"), QStringLiteral("sh"),
        QStringLiteral("bash"), QStringLiteral("run"), QStringLiteral("bin"),
        QStringLiteral("appimage"), QStringLiteral("jar"), QStringLiteral("py"),
        QStringLiteral("pl"), QStringLiteral("exe"), QStringLiteral("msi"), QStringLiteral("bat"),
        QStringLiteral("cmd"), QStringLiteral("com"), QStringLiteral("scr"), QStringLiteral("vbs"),
        QStringLiteral("ps1"), QStringLiteral("deb"), QStringLiteral("rpm") };
    // Either sign is enough: the execute permission or the last suffix. The suffix is lowered
    // first, so "Setup.EXE" matches "exe".
    const QFileInfo info(path);
    return info.isExecutable() || suffixes.contains(info.suffix().toLower());
}

QString BpmDownloads::targetPath(const ChatApi::BpmFile &file) const
{
    const QString folder = m_hooks.downloadFolder ? m_hooks.downloadFolder() : QString();
    return folder + QLatin1Char('/') + plainName(file.filename);
}

BpmDownloads::State BpmDownloads::state(const QString &commentId, int index) const
{
    // value() returns a default State for an unknown key and inserts nothing, unlike operator[].
    // Use hasState to tell a missing entry from a default one.
    return m_states.value(commentId).value(index);
}

bool BpmDownloads::hasState(const QString &commentId, int index) const
{
    const auto row = m_states.constFind(commentId);
    return row != m_states.constEnd() && row->contains(index);
}

void BpmDownloads::setState(const QString &commentId, int index, const State &state)
{
    m_states[commentId][index] = state;
}

void BpmDownloads::restore(const QList<ChatApi::BpmMessage> &rows)
{
    for (const ChatApi::BpmMessage &row : rows) {
        for (int i = 0; i < row.attachments.size(); ++i) {
            const ChatApi::BpmFile &file = row.attachments.at(i);
            const QFileInfo target(targetPath(file));
            // The size has to match exactly. An attachment of unknown size has a negative one,
            // which no file on disk can equal, so it is not restored here.
            if (!target.isFile() || target.size() != file.size)
                continue;
            if (state(row.commentId, i).isDownloading)
                continue; // its own reply decides
            State done;
            done.isDownloaded = true;
            done.path = target.absoluteFilePath();
            setState(row.commentId, i, done);
        }
    }
}

void BpmDownloads::refresh(const QList<ChatApi::BpmMessage> &rows)
{
    for (const ChatApi::BpmMessage &row : rows) {
        auto found = m_states.find(row.commentId);
        if (found == m_states.end())
            continue;
        for (int i = 0; i < row.attachments.size(); ++i) {
            auto entry = found->find(i);
            if (entry == found->end() || !entry->isDownloaded)
                continue;
            const qint64 expected = row.attachments.at(i).size;
            // A file of unknown size is kept while it exists.
            const bool gone = expected >= 0 ? bpmFileSize(entry->path) != expected
                                            : !QFileInfo(entry->path).isFile();
            if (!gone)
                continue;
            if (QNetworkReply *reply = entry->reply)
                reply->abort();
            // Without its entry the attachment reads as not downloaded, and the next click goes
            // through the full path in activate. The loop runs over attachment indexes and looks
            // the entry up afresh, so erasing here does not disturb it.
            found->erase(entry);
        }
    }
}

// The order of the checks decides what a click means: a running download is cancelled or left
// alone, a complete file is opened or shown, then the link is validated, a matching file on disk
// is adopted, and only after that does a new download begin.
void BpmDownloads::activate(
    const QString &commentId, int index, const ChatApi::BpmFile &file, bool iconClicked)
{
    if (!m_hooks.network || !m_hooks.network())
        return;
    // A copy, not a reference: aborting below runs finish, which rewrites the stored entry.
    const State current = state(commentId, index);
    if (current.isDownloading) {
        if (iconClicked && current.reply)
            current.reply->abort();
        return;
    }
    // A known size must still match the file on disk; with a negative size its existence is
    // enough. Otherwise the click falls through to a new download.
    if (current.isDownloaded && QFileInfo(current.path).isFile() &&
        (file.size < 0 || bpmFileSize(current.path) == file.size)) {
        // A program is shown in its folder, never started from a support message.
        if (isRunnable(current.path)) {
            if (m_hooks.showFile)
                m_hooks.showFile(current.path);
        } else if (m_hooks.openFile) {
            m_hooks.openFile(current.path);
        }
        return;
    }
    const QUrl source(file.sourceUrl);
    if (file.sourceUrl.isEmpty() || file.filename.isEmpty() || !source.isValid() ||
        (source.scheme() != QLatin1String("https") && source.scheme() != QLatin1String("http"))) {
        if (m_hooks.showError)
            m_hooks.showError(tr("Не удалось загрузить файл: некорректная ссылка или имя файла"));
        return;
    }
    const QFileInfo target(targetPath(file));
    // A file with the same name and size is taken as the finished download. It is marked here and
    // opened by the next click.
    if (target.isFile() && file.size >= 0 && target.size() == file.size) {
        qCDebug(lcModelsSupport) << "File was downloaded before" << target.fileName();
        State done;
        done.isDownloaded = true;
        done.path = target.absoluteFilePath();
        setState(commentId, index, done);
        emit changed(commentId, false);
        return;
    }
    start(commentId, index, file);
}

void BpmDownloads::start(const QString &commentId, int index, const ChatApi::BpmFile &file)
{
    // The temporary file is created in the target's own folder, so the final rename stays within
    // one directory.
    const QString target = targetPath(file);
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder)) {
        qCWarning(lcModelsSupport) << "Couldn't create dir" << folder;
        return;
    }
    // Private and unpredictable; it takes the attachment's name only once complete.
    auto partial =
        std::make_shared<QTemporaryFile>(folder + QStringLiteral("/.ks-download-XXXXXX"));
    if (!partial->open()) {
        qCWarning(lcModelsSupport)
            << "Open file error" << partial->fileTemplate() << partial->errorString();
        return;
    }
    const QUrl source(file.sourceUrl);
    QNetworkRequest request(source);
    request.setRawHeader("X-Api-Version", "2");
    const QString authorization = m_hooks.authorization ? m_hooks.authorization(source) : QString();
    if (!authorization.isEmpty())
        request.setRawHeader("Authorization", authorization.toLatin1());
    // The network layer repeats the header to wherever a redirect points.
    common::http::FollowSameOriginRedirectsOnly(request);
    QNetworkReply *reply = nullptr;
    {
        QNetworkAccessManager *network = m_hooks.network();
        // The hold has to cover both get and setReadBufferSize; leaving this block releases the
        // network thread.
        const NetworkThreadHold hold(network);
        reply = network->get(request);
        // The network thread reads ahead only this far: a large attachment costs the process a
        // bounded buffer, not the file's size when the disk is slower than the link.
        reply->setReadBufferSize(kDownloadReadAhead);
    }

    // Stored before control returns to the event loop, because finish compares the reply it gets
    // with the one kept here.
    State running;
    running.isDownloading = true;
    running.path = target;
    running.reply = reply;
    setState(commentId, index, running);

    // A negative size means unknown. The limit is then kUndeclaredSizeLimit, 100 * 1024 * 1024 =
    // 104857600 bytes.
    const qint64 declared = file.size;
    // A record without a size gets a bound all the same: the disk is not the server's to fill.
    const qint64 allowed = declared >= 0 ? declared : kUndeclaredSizeLimit;
    // The lambdas share ownership of the temporary file, so it lives as long as the reply's
    // connections and is removed with them unless finish has renamed it.
    connect(reply, &QIODevice::readyRead, this, [reply, partial, allowed] {
        // Written as it comes: a large file never sits in memory.
        const QByteArray chunk = reply->readAll();
        // Checked before writing: with 1000 bytes allowed, 900 on disk and a chunk of 200, the sum
        // of 1100 stops the download and the chunk is dropped.
        if (partial->size() + chunk.size() > allowed) {
            // More than the ticket said (or than any attachment may be): not the file it names.
            reply->setProperty(kOversized, true);
            reply->abort();
            return;
        }
        if (partial->write(chunk) != chunk.size())
            reply->abort();
    });
    connect(reply, &QNetworkReply::downloadProgress, this,
        [this, commentId, index, declared](qint64 received, qint64) {
            // Progress is measured against the declared size, not Qt's total: 50 of 200 bytes
            // gives 0.25. An unknown or zero size would give no usable fraction. The hasState
            // check keeps operator[] below from creating an entry.
            if (declared <= 0 || !hasState(commentId, index))
                return;
            m_states[commentId][index].progress = qMin(1.0, double(received) / double(declared));
            emit changed(commentId, true);
        });
    connect(reply, &QNetworkReply::errorOccurred, this, [](QNetworkReply::NetworkError error) {
        qCWarning(lcModelsSupport)
            << "Download error:"
            << QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
    });
    connect(reply, &QNetworkReply::finished, this,
        [this, commentId, index, reply, partial, target, allowed] {
            finish(commentId, index, reply, partial, target, allowed);
        });
}

// Closes a download whether it succeeded, failed or was cancelled. The entry is first returned to
// idle, then the temporary file is completed and renamed, and the result is stored as either
// isDownloaded or isFailed.
void BpmDownloads::finish(const QString &commentId, int index, QNetworkReply *reply,
    std::shared_ptr<QTemporaryFile> partial, const QString &target, qint64 allowed)
{
    reply->deleteLater();
    if (state(commentId, index).reply != reply)
        return; // replaced meanwhile
    State &entry = m_states[commentId][index];
    entry.isDownloading = false;
    entry.progress = 0;
    entry.reply = nullptr;
    const QNetworkReply::NetworkError error = reply->error();
    const bool oversized = reply->property(kOversized).toBool();
    bool ok = error == QNetworkReply::NoError && !oversized;
    if (ok) {
        // Bytes may still be waiting after the last readyRead. They count against the same limit,
        // and a short write or failed flush makes the download fail.
        const QByteArray rest = reply->readAll();
        ok = partial->size() + rest.size() <= allowed && partial->write(rest) == rest.size() &&
            partial->flush();
    }
    if (ok) {
        partial->close();
        const QFileInfo wanted(target);
        // The free name is looked up now rather than in start, since another file may have taken
        // the plain name during the transfer. entry.path then holds the name really used.
        const QString final = bpmFreeName(wanted.absolutePath(), wanted.fileName());
        // Has to be off before the object goes away, or the finished file would be deleted with
        // it. If the rename fails it is switched back on so that no leftover stays.
        partial->setAutoRemove(false);
        ok = partial->rename(final);
        if (ok) {
            // Temporary files are created for their owner alone; this gives the result ordinary
            // read permissions and no execute permission.
            partial->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                QFileDevice::ReadGroup | QFileDevice::ReadOther);
            entry.path = QFileInfo(final).absoluteFilePath();
        } else {
            partial->setAutoRemove(true);
        }
    }
    entry.isDownloaded = ok;
    entry.isFailed = !ok;
    // A user's cancel is stored as failed but shows no message, while an oversized file shows one
    // although its error code is also a cancel.
    if (!ok && (oversized || error != QNetworkReply::OperationCanceledError) && m_hooks.showError)
        m_hooks.showError(tr("Не удалось загрузить файл"));
    emit changed(commentId, false);
}

void BpmDownloads::show(const QString &commentId, int index)
{
    if (!hasState(commentId, index))
        return;
    const State current = state(commentId, index);
    if (current.isDownloaded && QFileInfo::exists(current.path) && m_hooks.showFile)
        m_hooks.showFile(current.path);
}

// Entries are kept: finish updates them as the replies end. It changes values under existing keys
// only, so this loop stays valid while aborting.
void BpmDownloads::abortAll()
{
    for (auto &row : m_states) {
        for (State &entry : row) {
            if (QNetworkReply *reply = entry.reply)
                reply->abort();
        }
    }
}

// The array follows the order of the attachments, so a position in it is the same index that keys
// m_states. An attachment without an entry reports the defaults of State, and an unknown size
// gives an empty text.
QJsonArray BpmDownloads::files(const ChatApi::BpmMessage &row,
    const std::function<QString(const ChatApi::BpmFile &)> &label) const
{
    QJsonArray out;
    for (int i = 0; i < row.attachments.size(); ++i) {
        const ChatApi::BpmFile &file = row.attachments.at(i);
        const State current = state(row.commentId, i);
        out.append(QJsonObject { { QStringLiteral("primaryText"), label(file) },
            { QStringLiteral("secondaryText"),
                file.size >= 0 ? ks::gui::history::FormatFileSize(file.size) : QString() },
            { QStringLiteral("downloadProgress"), current.progress },
            { QStringLiteral("isDownloaded"), current.isDownloaded },
            { QStringLiteral("isDownloading"), current.isDownloading },
            { QStringLiteral("isFailed"), current.isFailed } });
    }
    return out;
}

} // namespace Models
