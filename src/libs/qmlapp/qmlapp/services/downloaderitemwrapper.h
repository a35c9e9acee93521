#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <memory>

#include "models/calllog/playableordownloadablemodel.h"
#include "qmlapp/clientcontext.h"
#include "qmlapp/heldcontext.h"

namespace ks::gui::history {
class FileDownloader;
}

namespace QmlApp {

/// Downloads the selected call-history entry's record and tells the page how that download
/// goes; reports of other entries' downloads are not passed on.
class DownloaderItemWrapper : public QObject, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit DownloaderItemWrapper(QObject *parent = nullptr);
    explicit DownloaderItemWrapper(const ClientContext *context, QObject *parent = nullptr);
    ~DownloaderItemWrapper() override;

    void attachContext(const ClientContext *context) override;

    Q_INVOKABLE void prepareObject(Models::PlayableOrDownloadableModel *model, int row);
    /// Starts the download; `onlyDownload` says nothing plays once it is saved.
    Q_INVOKABLE void download(bool onlyDownload);
    Q_INVOKABLE void cancelDownload();
    /// The flag of the last download().
    Q_INVOKABLE bool onlyDownload() const { return m_onlyDownload; }

signals:
    void downloadProgress();
    void downloaded();
    void downloadFailed();

private:
    void release();
    /// The downloader of the signed-in profile, given the held entry's message.
    ks::gui::history::FileDownloader *Downloader();

    HeldContext m_context;
    Models::IDownloadablePtr m_entry;
    std::unique_ptr<ks::gui::history::FileDownloader> m_downloader;
    /// The profile the downloader was made for: another sign-in gets a new one.
    const void *m_downloaderProfile = nullptr;
    bool m_onlyDownload = false;
};

} // namespace QmlApp
