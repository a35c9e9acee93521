#include "services/chatdownloads.h"

#include <QtCore/QPointer>

#include "kschat/isession.h"
#include "libks/gui/history/base/controllers/filedownloader.h"
#include "libks/login/login.h"
#include "services/callservices.h"

namespace QmlApp {

std::function<bool(const ks::chat::IMessagePtr &message)> ChatAttachmentDownload(
    CallServices *services)
{
    QPointer<CallServices> held = services;
    return [held](const ks::chat::IMessagePtr &message) {
        // The chat library writes a private temporary file under a free name and renames
        // it when whole; the downloader only decides where.
        ks::gui::history::FileDownloader downloader(
            held ? held->profileSettings() : nullptr, ks::gui::history::DesktopDownloadDialogs());
        downloader.SetMessage(message);
        QString path;
        return downloader.Download(path);
    };
}

std::function<bool(const ks::chat::IMessagePtr &message)> ChatAutomaticFetch(CallServices *services)
{
    QPointer<CallServices> held = services;
    return [held](const ks::chat::IMessagePtr &message) {
        auto *login = held ? held->login() : nullptr;
        const auto session = login ? login->GetChatSession() : ks::chat::ISessionPtr();
        // No dialogs: nothing that comes by itself may ask.
        ks::gui::history::FileDownloader downloader(
            held ? held->profileSettings() : nullptr, ks::gui::history::DownloadDialogs());
        downloader.SetMessage(message);
        return downloader.FetchByItself(session ? session->GetDownloadFolder() : QString());
    };
}

} // namespace QmlApp
