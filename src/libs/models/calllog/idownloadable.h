#pragma once

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>

#include "kschat/imessage.h"
#include "kschat/types.h"

namespace ks::gui::history {
class FileDownloader;
}

namespace Models {

/// An entry whose record the page downloads; announces the download's progress and end
/// with the entry's message.
class IDownloadable : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// Starts saving the record through the downloader, which the caller has given the
    /// entry's message; `onlyDownload` says the page plays nothing after it. False when it
    /// could not start.
    virtual bool Download(ks::gui::history::FileDownloader *downloader, bool onlyDownload) = 0;
    /// Cancels the running download; false when there was none to cancel.
    virtual bool CancelDownload(ks::gui::history::FileDownloader *downloader) = 0;
    virtual bool IsOnlyDownload() const = 0;
    virtual ks::chat::IMessagePtr GetMessage() const = 0;
    virtual void SetMessage(const ks::chat::IMessagePtr &message) = 0;

signals:
    void downloadProgress(const ks::chat::IMessagePtr &message);
    void downloaded(const ks::chat::IMessagePtr &message);
    void downloadFailed(const ks::chat::IMessagePtr &message);
};

using IDownloadablePtr = QSharedPointer<IDownloadable>;

} // namespace Models
