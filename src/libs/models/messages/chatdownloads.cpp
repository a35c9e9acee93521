#include "models/messages/chatdownloads.h"

#include <QtCore/QPointer>

#include "libks/gui/history/base/controllers/filedownloader.h"
#include "models/base/modelcontext.h"

namespace Models {

std::function<bool(const ks::chat::IMessagePtr &message)> chatAttachmentDownload(
    const ModelContext *context)
{
    const QPointer<const ModelContext> held(context);
    return [held](const ks::chat::IMessagePtr &message) {
        // The chat library writes a private temporary file under a free name and renames
        // it when whole; the downloader only decides where.
        ks::gui::history::FileDownloader downloader(
            held ? held->profile() : nullptr, ks::gui::history::DesktopDownloadDialogs());
        downloader.SetMessage(message);
        QString path;
        return downloader.Download(path);
    };
}

std::function<bool(const ks::chat::IMessagePtr &message)> chatAutomaticFetch(
    const ModelContext *context)
{
    const QPointer<const ModelContext> held(context);
    return [held](const ks::chat::IMessagePtr &message) {
        // No dialogs: nothing that comes by itself may ask.
        ks::gui::history::FileDownloader downloader(
            held ? held->profile() : nullptr, ks::gui::history::DownloadDialogs());
        downloader.SetMessage(message);
        // Voice messages are the client's to play: they stay in its cache, out of the
        // user's downloads.
        return downloader.FetchByItself(held ? held->voiceMessagesFolder() : QString());
    };
}

} // namespace Models
