#pragma once

#include "kschat/imessage.h"
#include "kschat/kschat_export.h"
#include "kschat/types.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QStringList>

namespace ks::chat {

/// A message search, over all conversations or in one, in the local store and on the service.
/// One search runs at a time: a new search or Cancel drops the answers of the previous one.
/// Matches are case-insensitive and literal (no wildcards); answers are newest first.
class KSCHAT_EXPORT ISearchQuery : public QObject
{
    Q_OBJECT

public:
    ~ISearchQuery() override = default;

    /// Searches all conversations: the local store answers first, then the service with what
    /// the store did not have, so found may come several times.
    virtual void Search(const QString &text) = 0;
    /// The full form. An empty account searches all conversations (answers found); an account
    /// searches that conversation (answers foundForChat). fromServer: only the service
    /// answers; otherwise the local store answers first. toSid: only messages with a lower
    /// server id (empty: from the newest). limit: messages per answer (0 or less: the
    /// service's page of 50; at most 200). includeFiles: the text also matches the names of
    /// files; includeMedia: of images, videos and voice messages. types: type names
    /// ("text", "file", "image", "video", "voice", "call", "callRecord", "contact", "fax",
    /// "geolocation", "sms", "poll", "videoCall"; empty: all). linksOnly: only messages
    /// whose text has a link.
    virtual void Search(const QString &text, const QString &account, bool fromServer,
        const QString &toSid, int limit, bool includeFiles, bool includeMedia,
        const QStringList &types, bool linksOnly) = 0;
    /// Searches one conversation as the full form does; an empty account answers notFound.
    virtual void SearchInChat(const QString &text, const QString &account, bool fromServer,
        const QString &toSid, int limit, bool includeFiles, bool includeMedia,
        const QStringList &types, bool linksOnly) = 0;
    /// No answer of the running search arrives after this.
    virtual void Cancel() = 0;
    /// Texts shorter than this (after trimming) answer notFound without a search; at least 1.
    virtual int GetMinLength() const = 0;
    virtual void SetMinLength(int length) = 0;
    /// The query option callers hand on is the minimum length of a searched text.
    virtual void SetQueryOption(int option) = 0;
    /// Milliseconds the service took for the last answer; 0 when unknown.
    virtual int GetNetworkDelay() const = 0;
    /// Only customer-inquiry conversations are searched.
    virtual void SetTreatmentsOnly(bool only) = 0;

signals:
    void found(const QString &text, const ks::chat::IMessagePtrList &messages);
    /// total: the matches the service counts below the search's bound.
    void foundForChat(const QString &text, const ks::chat::IMessagePtrList &messages, qint64 total);
    void notFound(const QString &text, int error, const QString &errorText);
};

} // namespace ks::chat
