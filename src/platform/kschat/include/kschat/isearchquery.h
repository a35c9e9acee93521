#pragma once

#include "kschat/imessage.h"
#include "kschat/kschat_export.h"
#include "kschat/types.h"

#include <QtCore/QList>
#include <QtCore/QObject>

namespace ks::chat {

/// A message search on the service, over all conversations or in one.
class KSCHAT_EXPORT ISearchQuery : public QObject
{
    Q_OBJECT

public:
    ~ISearchQuery() override = default;

    /// Searches all conversations; found may come several times.
    virtual void Search(const QString &text) = 0;
    /// Searches one conversation below the toSid bound (empty: from the newest).
    virtual void SearchInChat(const QString &text, const QString &account, bool fromServer,
        const QString &toSid, int limit, bool includeFiles, bool includeMedia,
        const QList<int> &types, bool linksOnly) = 0;
    virtual void Cancel() = 0;
    virtual int GetMinLength() const = 0;
    virtual void SetMinLength(int length) = 0;
    virtual void SetQueryOption(int option) = 0;
    /// Milliseconds the service took for the last answer; 0 when unknown.
    virtual int GetNetworkDelay() const = 0;
    /// Only customer-inquiry conversations are searched.
    virtual void SetTreatmentsOnly(bool only) = 0;

signals:
    void found(const QString &text, const ks::chat::IMessagePtrList &messages);
    void foundForChat(const QString &text, const ks::chat::IMessagePtrList &messages, qint64 total);
    void notFound(const QString &text, int error, const QString &errorText);
};

} // namespace ks::chat
