/*
 * Gives QML an uploader driven by a loading state. QML starts, repeats, clears or aborts an upload
 * through the invokable methods and follows it through the properties, while the private handlers
 * take the uploader's reports and move the state on. The client and the context come from outside
 * and can be set after construction.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include "qmlapp/clientcontext.h"
#include "qmlapp/heldcontext.h"
#include "qmlapp/services/audiofilestates.h"

namespace QmlApp {

/// Uploads a greeting file the user picked (at most 20 MiB) as a new melody of the account
/// and tells the user how that went.
class LoadAudioFileHandler : public QObject, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(ChatApi::Client *client READ client WRITE setClient NOTIFY clientChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QmlApp::LoadingState::Value loadingState READ loadingState WRITE setLoadingState
            NOTIFY loadingStateChanged)
    Q_PROPERTY(double loadProgress READ loadProgress NOTIFY loadProgressChanged)
    Q_PROPERTY(bool weightError READ weightError NOTIFY weightErrorChanged)

public:
    // This is 20 * 1024 * 1024.
    static constexpr qint64 kMaxBytes = 20971520;

    explicit LoadAudioFileHandler(QObject *parent = nullptr);
    explicit LoadAudioFileHandler(const ClientContext *context, QObject *parent = nullptr);
    ~LoadAudioFileHandler() override;

    void attachContext(const ClientContext *context) override;

    ChatApi::Client *client() const { return m_client.data(); }
    bool busy() const { return false; }
    LoadingState::Value loadingState() const { return m_loadingState; }
    double loadProgress() const { return m_loadProgress; }
    bool weightError() const { return m_weightError; }

    Q_INVOKABLE void loadFile(const QUrl &url);
    Q_INVOKABLE void reloadFile();
    Q_INVOKABLE void clear();
    Q_INVOKABLE void abort();

public slots:
    void setClient(ChatApi::Client *client);
    // QML can write the state, and this is more than display: moving it away from Loading makes
    // the handler ignore later progress and outcome reports.
    void setLoadingState(QmlApp::LoadingState::Value loadingState);

signals:
    void clientChanged(ChatApi::Client *client);
    void busyChanged(bool busy);
    void loadingStateChanged();
    void loadProgressChanged();
    void newMelodyLoaded();
    void weightErrorChanged();

private:
    // Friendship lets the helper reach the handler's private members. It takes m_client by
    // reference, and its result tells setClient whether to signal a change.
    template<class Handler>
    friend bool AudioFileSwapUploader(Handler *, QPointer<ChatApi::Client> &, ChatApi::Client *);

    void onError();
    void onSuccess();
    void onProgress(qint64 bytesSent, qint64 bytesTotal);
    void internalLoadFile();
    void setWeightError(bool error);
    void setLoadProgress(double progress);

    HeldContext m_context;
    // Becomes null when the client is destroyed, so uploading and aborting test it first.
    QPointer<ChatApi::Client> m_client;
    LoadingState::Value m_loadingState = LoadingState::Start;
    // Stays after a failed upload so that reloadFile can send the same file again; clear() and a
    // successful upload empty it.
    QString m_filePath;
    double m_loadProgress = 0.0;
    bool m_weightError = false;
};

} // namespace QmlApp
