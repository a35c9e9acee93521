/*
 * Hands a list of sound files to the stack player and reports the end of play as a Qt signal.
 * Start sends each name through PrepareFile, which copies Qt resources into temporary files, turns
 * the result into local 8-bit text and passes the pointers on with this object as the event
 * handler. Later the stack calls OnPlayFinished, which queues playFinished. Without a stack player
 * the queries answer false and the other calls NoMediaObject.
 */
#include "useragent/media/cplayer.h"

#include <new>
#include <vector>

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryFile>

#include "KavroSIP/codes.h"
#include "useragent/logging.h"

namespace KUA {

CPlayer::CPlayer(KavroSIP::IReference *player)
    : m_player(static_cast<KavroSIP::IPlayer *>(player))
{
    if (m_player)
        m_player->AddRef();
}

CPlayer::~CPlayer()
{
    if (m_player)
        m_player->Release();
}

int CPlayer::Start(const QStringList &files, const PlayOptions *options)
{
    if (!m_player)
        return KavroSIP::Result::NoMediaObject;
    if (files.isEmpty())
        return KavroSIP::Result::InvalidObject;
    // The pointers refer to the buffers of texts, so texts must live until the stack's Start has
    // returned.
    std::vector<QByteArray> texts;
    std::vector<const char *> pointers;
    try {
        // Reserving up front turns a failed allocation of the vectors into OutOfMemory and keeps
        // the loop below from reallocating them.
        texts.reserve(static_cast<size_t>(files.size()));
        pointers.reserve(static_cast<size_t>(files.size()));
    } catch (const std::bad_alloc &) {
        return KavroSIP::Result::OutOfMemory;
    }
    KavroSIP::IPlayer::StartRecord record;
    record.handler = this;
    if (options) {
        record.secondFlag = options->secondFlag;
        record.firstFlag = options->firstFlag;
    }
    for (const QString &file : files) {
        texts.push_back(PrepareFile(file).toLocal8Bit());
        pointers.push_back(texts.back().constData());
    }
    return m_player->Start(pointers.data(), static_cast<uint32_t>(pointers.size()), &record);
}

int CPlayer::Start(const QString &file, const PlayOptions *options)
{
    return Start(QStringList { file }, options);
}

bool CPlayer::QueryPlayerFlagA()
{
    return m_player && m_player->QueryFlagA();
}

bool CPlayer::QueryPlayerFlagB()
{
    return m_player && m_player->QueryFlagB();
}

int CPlayer::PlayerCall()
{
    return m_player ? m_player->Call() : KavroSIP::Result::NoMediaObject;
}

bool CPlayer::QueryPlayerFlagC()
{
    return m_player && m_player->QueryFlagC();
}

bool CPlayer::QueryPlayerFlagD()
{
    return m_player && m_player->QueryFlagD();
}

// Each call makes a new file, even for a resource copied before, and a failure to open either file
// returns the path unchanged.
QString CPlayer::PrepareFile(const QString &path)
{
    if (!path.startsWith(QLatin1String(":/")))
        return path;
    QFile resource(path);
    if (!resource.open(QIODevice::ReadOnly)) {
        qCCritical(lcUaMedia).noquote().nospace()
            << "CPlayer: Failed to open resource file '" << path << "'.";
        return path;
    }
    QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    auto *file =
        new QTemporaryFile(folder + QDir::separator() + QStringLiteral("XXXXXXXXXX"), this);
    if (!file->open()) {
        qCCritical(lcUaMedia).noquote().nospace()
            << "CPlayer: Failed to open temporary file '" << file->fileName() << "'.";
        delete file;
        return path;
    }
    qCDebug(lcUaMedia).noquote().nospace()
        << "CPlayer: temp file name: '" << file->fileName() << "'...";
    file->write(resource.readAll());
    // The file stays open and buffers its writes; without the flush the stack could find it
    // incomplete when opening it by name.
    file->flush();
    return file->fileName();
}

// Qt drops the queued call if the player is destroyed first.
bool CPlayer::OnPlayFinished()
{
    // The stack calls back on its own threads: the signal is queued to ours at once.
    QMetaObject::invokeMethod(
        this, [this] { emit playFinished(); }, Qt::QueuedConnection);
    return true;
}

} // namespace KUA
