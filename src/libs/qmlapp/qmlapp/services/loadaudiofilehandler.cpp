/*
 * Takes a picked file through a size check, the upload and its outcome. loadFile and reloadFile
 * both end in internalLoadFile, which enters Loading and hands the stored path to the client's
 * uploader. The progress, error and success handlers act only in the Loading state, so a report
 * that comes after clear() changes nothing. The property setters signal only a real change of
 * value.
 */
#include "qmlapp/services/loadaudiofilehandler.h"

#include <QtCore/QFileInfo>

namespace QmlApp {

LoadAudioFileHandler::LoadAudioFileHandler(QObject *parent)
    : QObject(parent)
{
}

LoadAudioFileHandler::LoadAudioFileHandler(const ClientContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

LoadAudioFileHandler::~LoadAudioFileHandler() = default;

// A context given to the constructor wins over one attached later.
void LoadAudioFileHandler::attachContext(const ClientContext *context)
{
    if (!m_context.held())
        m_context = context;
}

void LoadAudioFileHandler::setClient(ChatApi::Client *client)
{
    if (AudioFileSwapUploader(this, m_client, client))
        emit clientChanged(m_client.data());
}

void LoadAudioFileHandler::setLoadingState(LoadingState::Value loadingState)
{
    if (loadingState == m_loadingState)
        return;
    m_loadingState = loadingState;
    emit loadingStateChanged();
}

void LoadAudioFileHandler::setWeightError(bool error)
{
    if (error == m_weightError)
        return;
    m_weightError = error;
    emit weightErrorChanged();
}

void LoadAudioFileHandler::setLoadProgress(double progress)
{
    if (progress == m_loadProgress)
        return;
    m_loadProgress = progress;
    emit loadProgressChanged();
}

// An empty address leaves everything as it was, while a non-empty one drops the earlier size error
// even when it names no local file. The limit is inclusive: 20971520 bytes are uploaded, 20971521
// are refused.
void LoadAudioFileHandler::loadFile(const QUrl &url)
{
    if (url.isEmpty())
        return;
    setWeightError(false);
    const QFileInfo file(url.toLocalFile());
    if (!file.isFile())
        return;
    if (file.size() <= kMaxBytes) {
        m_filePath = file.filePath();
        internalLoadFile();
        return;
    }
    m_context->showError(tr("Запись весит больше 20мб"));
    setWeightError(true);
    setLoadingState(LoadingState::Error);
}

void LoadAudioFileHandler::internalLoadFile()
{
    setLoadingState(LoadingState::Loading);
    if (m_client && m_client->uploader())
        m_client->uploader()->upload(m_filePath, QString());
}

void LoadAudioFileHandler::reloadFile()
{
    if (!m_filePath.isEmpty())
        internalLoadFile();
}

void LoadAudioFileHandler::clear()
{
    setLoadingState(LoadingState::Start);
    m_filePath.clear();
    setLoadProgress(0.0);
}

void LoadAudioFileHandler::abort()
{
    if (m_client && m_client->uploader())
        m_client->uploader()->abort(m_filePath);
}

// With 5 of 20 bytes sent the progress is 0.25; a total of 0 gives 0.0 instead of a division by
// zero.
void LoadAudioFileHandler::onProgress(qint64 bytesSent, qint64 bytesTotal)
{
    if (m_loadingState == LoadingState::Loading)
        setLoadProgress(bytesTotal == 0 ? 0.0 : double(bytesSent) / double(bytesTotal));
}

void LoadAudioFileHandler::onError()
{
    if (m_loadingState != LoadingState::Loading)
        return;
    setLoadingState(LoadingState::Error);
    setLoadProgress(0.0);
    m_context->showError(tr("Не получилось загрузить аудио запись ") + m_filePath);
}

void LoadAudioFileHandler::onSuccess()
{
    if (m_loadingState != LoadingState::Loading)
        return;
    m_context->notify(
        Models::ModelContext::Notice::Message, tr("Аудио запись загружена"), m_filePath);
    // Listeners see 1.0 before the progress falls back to 0.0, and newMelodyLoaded comes last,
    // when the state and the path are already reset for another file.
    setLoadProgress(1.0);
    setLoadingState(LoadingState::Start);
    m_filePath.clear();
    setLoadProgress(0.0);
    emit newMelodyLoaded();
}

} // namespace QmlApp
