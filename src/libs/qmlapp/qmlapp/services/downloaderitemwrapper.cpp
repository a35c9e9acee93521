/*
 * Keeps one call-log entry selected for the page and runs downloads on it. prepareObject takes the
 * entry from a model row and connects its reports; download and cancelDownload then act on that
 * entry and do nothing without one. The downloader is made at first use and shared by the entries
 * chosen after each other.
 */
#include "qmlapp/services/downloaderitemwrapper.h"

#include "libks/gui/history/base/controllers/filedownloader.h"

namespace QmlApp {

DownloaderItemWrapper::DownloaderItemWrapper(QObject *parent)
    : QObject(parent)
{
}

DownloaderItemWrapper::DownloaderItemWrapper(const ClientContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

DownloaderItemWrapper::~DownloaderItemWrapper()
{
    release();
}

void DownloaderItemWrapper::attachContext(const ClientContext *context)
{
    // The first context stays: one given to the constructor is not replaced.
    if (!m_context.held())
        m_context = context;
}

void DownloaderItemWrapper::release()
{
    // The entry is shared and may outlive this hold, so it is disconnected before the pointer is
    // dropped.
    if (m_entry)
        m_entry->disconnect(this);
    m_entry.reset();
}

void DownloaderItemWrapper::prepareObject(Models::PlayableOrDownloadableModel *model, int row)
{
    if (!model)
        return;
    // Row -1 means that nothing is selected.
    if (row == -1) {
        release();
        return;
    }
    // Choosing the held entry again leaves its connections as they are.
    const Models::IDownloadablePtr next = model->GetDownloadable(row);
    if (!next || !next->GetMessage() || next == m_entry)
        return;
    release();
    m_entry = next;
    // Only reports of this entry's own message reach the page.
    const auto relay = [this](void (DownloaderItemWrapper::*signal)()) {
        return [this, signal](const ks::chat::IMessagePtr &message) {
            if (m_entry && message == m_entry->GetMessage())
                emit(this->*signal)();
        };
    };
    const auto *entry = m_entry.data();
    connect(entry, &Models::IDownloadable::downloadProgress, this,
        relay(&DownloaderItemWrapper::downloadProgress));
    connect(
        entry, &Models::IDownloadable::downloaded, this, relay(&DownloaderItemWrapper::downloaded));
    connect(entry, &Models::IDownloadable::downloadFailed, this,
        relay(&DownloaderItemWrapper::downloadFailed));
}

ks::gui::history::FileDownloader *DownloaderItemWrapper::Downloader()
{
    ProfileSettings *profile = m_context->profile();
    // The profile is compared by address only and not used through the stored pointer.
    if (!m_downloader || m_downloaderProfile != profile) {
        m_downloader = std::make_unique<ks::gui::history::FileDownloader>(
            profile, ks::gui::history::DesktopDownloadDialogs());
        m_downloaderProfile = profile;
    }
    // Set on every call, because the downloader may still hold the message of an entry chosen
    // earlier.
    m_downloader->SetMessage(m_entry ? m_entry->GetMessage() : ks::chat::IMessagePtr());
    return m_downloader.get();
}

void DownloaderItemWrapper::download(bool onlyDownload)
{
    if (!m_entry)
        return;
    // Stored before the download starts, so a handler that runs during the call already reads the
    // new flag.
    m_onlyDownload = onlyDownload;
    if (!m_entry->Download(Downloader(), onlyDownload))
        m_context->showError(tr("Не удалось скачать запись разговора"));
}

void DownloaderItemWrapper::cancelDownload()
{
    if (!m_entry)
        return;
    if (!m_entry->CancelDownload(Downloader()))
        m_context->showError(tr("Не удалось отменить скачивание записи разговора"));
}

} // namespace QmlApp
