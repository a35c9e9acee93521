/*
 * Fetches an avatar image through the session's service and keeps it as a file. The file name
 * follows from the kind, id and size, so the disk itself is the cache and objects for the same
 * avatar share one file. Download starts the work and OnFetched ends it with a downloaded or
 * downloadError signal.
 */
#include "kschat/misc/avatar.h"

#include "kschat/service.h"
#include "kschat/session/session.h"
#include "logging.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QTimer>

namespace ks::chat::misc {

namespace {

// Limit for the decoded image, 10485760 bytes; larger data is refused before it reaches the disk.
constexpr int kMaxAvatarBytes = 10 * 1024 * 1024;

} // namespace

Avatar::Avatar(
    const ISessionPtr &session, const QString &id, int size, const QString &path, QObject *parent)
    : Avatar(User, session, id, size, path, parent)
{
}

Avatar::Avatar(int kind, const ISessionPtr &session, const QString &id, int size,
    const QString &path, QObject *parent)
    : m_kind(kind)
    , m_session(session)
    , m_id(id)
    , m_size(size)
    , m_fileName(FileNameFor(path, kind, id, size))
{
    setParent(parent);
}

Avatar::~Avatar() = default;

QString Avatar::FileNameFor(const QString &folder, int kind, const QString &id, int size)
{
    // An empty name marks an avatar that cannot be stored: IsExists and Download both return false
    // for it.
    if (folder.isEmpty() || id.isEmpty())
        return QString();
    // The separators keep the parts apart: without them id "a1" with size 6 and id "a" with size
    // 16 would both end in "a16". Hashing gives a name of plain hex digits whatever the id
    // contains.
    const QByteArray key =
        QByteArray::number(kind) + '\n' + id.toUtf8() + '\n' + QByteArray::number(size);
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
    return QDir(folder).filePath(QString::fromLatin1(hash) + QStringLiteral(".img"));
}

QString Avatar::ID() const
{
    return m_id;
}

QString Avatar::FileName() const
{
    return m_fileName;
}

int Avatar::GetSize() const
{
    return m_size;
}

bool Avatar::IsExists() const
{
    if (m_fileName.isEmpty())
        return false;
    const QFileInfo info(m_fileName);
    // An empty file counts as missing, so Download fetches it again.
    return info.isFile() && info.size() > 0;
}

void Avatar::Reload()
{
    // Nothing of the file is cached; IsExists always looks at the disk.
}

bool Avatar::IsDownloading() const
{
    return m_downloading;
}

void Avatar::SetForceDownload(bool force)
{
    m_force = force;
}

bool Avatar::Download()
{
    // A second call joins the running download and is answered by the same signal.
    if (m_downloading)
        return true;
    if (m_fileName.isEmpty())
        return false;
    const auto session = m_session.toStrongRef().objectCast<session::Session>();
    if (!session || !session->IsOnline() || !session->GetService())
        return false;
    m_downloading = true;
    if (IsExists() && !m_force) {
        // The signal is deferred so that a file already on disk is reported after Download
        // returns, just like a fetched one.
        QTimer::singleShot(0, this, [this] {
            m_downloading = false;
            emit downloaded();
        });
        return true;
    }
    const QJsonObject params { { QStringLiteral("id"), m_id }, { QStringLiteral("size"), m_size },
        { QStringLiteral("kind"), m_kind } };
    session->GetService()->Request(session->GetToken(), QStringLiteral("avatar.get"), params, this,
        [this](const ServiceReply &reply) {
            if (!reply.ok())
                return OnFetched(reply.error, reply.text, QByteArray());
            const QByteArray data = QByteArray::fromBase64(
                reply.data.toObject().value(QStringLiteral("data")).toString().toLatin1());
            OnFetched(0, QString(), data);
        });
    return true;
}

void Avatar::OnFetched(int error, const QString &text, const QByteArray &data)
{
    // Cleared before the signals, so a handler may call Download again at once.
    m_downloading = false;
    if (error != 0) {
        emit downloadError(error, text);
        return;
    }
    if (data.isEmpty() || data.size() > kMaxAvatarBytes) {
        emit downloadError(-1, QStringLiteral("avatar data refused"));
        return;
    }
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    // The data goes to a temporary file that replaces the target on commit; a failed write leaves
    // an earlier image untouched.
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        qCWarning(lcChatAvatar) << "cannot write avatar file" << QFileInfo(m_fileName).fileName();
        emit downloadError(-2, QStringLiteral("cannot write the avatar file"));
        return;
    }
    emit downloaded();
}

PersonalAvatar::PersonalAvatar(
    const ISessionPtr &session, const QString &id, int size, const QString &path, QObject *parent)
    : Avatar(Personal, session, id, size, path, parent)
{
}

} // namespace ks::chat::misc
