/*
 * Records the requests and notices that the code under test sends out and lets a test choose what
 * comes back. Send() reduces a request to a SentRequest, passes it to the answer callback and
 * returns a future that is either finished already or left pending. Push() delivers updates that
 * belong to no request. The free functions build replies for the callback and updates for Push().
 */
#pragma once

// The chat library's request client and the notice area as the meeting tests script them.

#include <QtCore/QList>
#include <QtCore/QPromise>

#include <functional>
#include <vector>

#include "models/calllog/callrecorditem.h"

namespace meetingtest {

/// One request the materials sent.
struct SentRequest
{
    // Fields that a kind of request does not carry keep these defaults, so a download has an empty
    // recordId.
    int type = 0;
    QString recordId;
    bool expired = false;
    qint64 fileId = 0;
};

class FakeClientFacade final : public ks::IClientFacade
{
    Q_OBJECT

public:
    using Answer = std::function<std::shared_ptr<ks::chat::api::Object>(const SentRequest &)>;

    QList<SentRequest> sent;
    /// The answer of each request; null leaves it unanswered.
    Answer answer;

    QFuture<std::shared_ptr<ks::chat::api::Object>> Send(
        std::unique_ptr<ks::chat::api::Function> request) override
    {
        SentRequest made;
        made.type = request->Type();
        // The cast gives null for other kinds of request, so one Send() serves them all.
        if (auto *file = dynamic_cast<ks::chat::api::GetVcsRecordFile *>(request.get())) {
            made.recordId = QString::fromStdString(file->recordId);
            made.expired = file->expired;
        }
        if (auto *download = dynamic_cast<ks::chat::api::DownloadFile *>(request.get()))
            made.fileId = download->fileId;
        if (auto *cancel = dynamic_cast<ks::chat::api::CancelDownloadFile *>(request.get()))
            made.fileId = cancel->fileId;
        // Recorded before the callback runs, so the callback can already count this request in
        // sent.
        sent.append(made);
        QPromise<std::shared_ptr<ks::chat::api::Object>> promise;
        auto future = promise.future();
        promise.start();
        // An empty std::function throws when called, so it is tested first. With a reply, the
        // future is finished before the caller gets it.
        if (auto reply = answer ? answer(made) : nullptr) {
            promise.addResult(reply);
            promise.finish();
        } else {
            // Destroying an unfinished QPromise cancels its future, so it is kept here to leave
            // the request pending as long as this object lives.
            m_unanswered.push_back(std::move(promise));
        }
        return future;
    }

    QList<int> Types() const
    {
        QList<int> types;
        for (const SentRequest &request : sent)
            types.append(request.type);
        return types;
    }

    void Push(std::shared_ptr<ks::chat::api::Update> update) { emit UpdateReceived(update); }

private:
    std::vector<QPromise<std::shared_ptr<ks::chat::api::Object>>> m_unanswered;
};

struct Notice
{
    int kind;
    QString message;
    QString title;
};

class FakeNotifier final : public ks::ICallRecordNotifier
{
public:
    QList<Notice> notices;
    void Notify(int kind, const QString &message, const QString &title) override
    {
        notices.append({ kind, message, title });
    }
};

inline std::shared_ptr<ks::chat::api::Object> FileAnswer(
    qint64 id, const QString &path = {}, bool completed = false)
{
    auto file = std::make_shared<ks::chat::api::File>();
    file->id = id;
    file->local.path = path.toStdString();
    file->local.isDownloadingCompleted = completed;
    return file;
}

inline std::shared_ptr<ks::chat::api::Object> StateAnswer(int state)
{
    auto answer = std::make_shared<ks::chat::api::RecordProcessingState>();
    answer->state = state;
    return answer;
}

// The failure arrives as an ordinary result of type Error, not as an exception or a cancelled
// future.
inline std::shared_ptr<ks::chat::api::Object> FailureAnswer()
{
    return std::make_shared<ks::chat::api::Error>();
}

/// A file update: active with the bytes received, completed at the path, or neither.
inline std::shared_ptr<ks::chat::api::Update> FileUpdate(
    qint64 id, qint64 expected, qint64 received, bool active, const QString &completedPath = {})
{
    auto update = std::make_shared<ks::chat::api::UpdateFile>();
    update->file.id = id;
    update->file.size = expected;
    update->file.expectedSize = expected;
    update->file.local.downloadedSize = received;
    update->file.local.isDownloadingActive = active;
    // Completion follows from the path alone: 40 of 100 bytes without a path is a partial file,
    // and any path marks it completed. The received count is not raised to match, so the caller
    // passes it in full.
    update->file.local.isDownloadingCompleted = !completedPath.isEmpty();
    update->file.local.path = completedPath.toStdString();
    return update;
}

} // namespace meetingtest
