#pragma once

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryFile>

#include <functional>
#include <memory>

#include "webapi/apirecords/bpm.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace Models {

/// The downloads of a support conversation's attachments into the user's download folder,
/// keyed by comment id and attachment index. A download goes to a private temporary file
/// beside its target and takes a free plain name only once it is complete: a name from the
/// service is never a path, and a file already there is never replaced. Credentials never
/// follow a redirect to another origin, and a file larger than its declared size is refused.
class BpmDownloads : public QObject
{
    Q_OBJECT

public:
    /// The most bytes taken of an attachment whose record declares no size.
    static constexpr qint64 kUndeclaredSizeLimit = 100 * 1024 * 1024;

    struct State
    {
        bool isDownloading = false;
        bool isDownloaded = false;
        bool isFailed = false;
        QString path;
        double progress = 0;
        QPointer<QNetworkReply> reply;
    };

    /// What a download reaches outside: all may be left empty.
    struct Hooks
    {
        std::function<QString()> downloadFolder;
        std::function<QNetworkAccessManager *()> network;
        /// The "Authorization" value for that address; empty for a host of no trust.
        std::function<QString(const QUrl &)> authorization;
        std::function<void(const QString &text)> showError;
        std::function<void(const QString &path)> openFile;
        std::function<void(const QString &path)> showFile;
    };

    explicit BpmDownloads(Hooks hooks, QObject *parent = nullptr);
    ~BpmDownloads() override;

    /// A plain file name for a name from the service: no folder part, never "." or "..".
    static QString plainName(const QString &filename);
    /// Whether opening the file would run it rather than show it.
    static bool isRunnable(const QString &path);

    QString targetPath(const ChatApi::BpmFile &file) const;
    State state(const QString &commentId, int index) const;
    bool hasState(const QString &commentId, int index) const;

    /// Marks every attachment whose complete file is at its target as downloaded.
    void restore(const QList<ChatApi::BpmMessage> &rows);
    /// Forgets downloaded files that are gone or changed; true when the rows had any state.
    void refresh(const QList<ChatApi::BpmMessage> &rows);
    /// Starts, cancels (an icon click while running) or opens the attachment's download.
    void activate(
        const QString &commentId, int index, const ChatApi::BpmFile &file, bool iconClicked);
    /// Shows a downloaded file in the file manager.
    void show(const QString &commentId, int index);
    void abortAll();

    /// The `files` role of a row: one object per attachment.
    QJsonArray files(const ChatApi::BpmMessage &row,
        const std::function<QString(const ChatApi::BpmFile &)> &label) const;

signals:
    /// The attachment's state changed; `progressOnly` when only its progress moved.
    void changed(const QString &commentId, bool progressOnly);

private:
    void start(const QString &commentId, int index, const ChatApi::BpmFile &file);
    void finish(const QString &commentId, int index, QNetworkReply *reply,
        std::shared_ptr<QTemporaryFile> partial, const QString &target, qint64 allowed);
    void setState(const QString &commentId, int index, const State &state);

    Hooks m_hooks;
    QHash<QString, QHash<int, State>> m_states;
};

} // namespace Models
