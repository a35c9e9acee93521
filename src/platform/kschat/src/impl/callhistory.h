#pragma once

// The call history's rules over the service's message JSON, shared by the session's lists
// and the simulated service so both sides order, match and identify calls alike.

#include "kschat/callsfilter.h"
#include "kschat/imessage.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QStringList>

#include <kschat/kschat_export.h>

namespace ks::chat::impl::calls {

/// A call's identity: its session and call id when it has a session, else its server id
/// (else its local id), so that a later state of the same call replaces the earlier one.
KSCHAT_EXPORT QString Key(const QJsonObject &message);
KSCHAT_EXPORT QString Sid(const QJsonObject &message);
KSCHAT_EXPORT qint64 TimeMs(const QJsonObject &message);

/// Strict weak order of the history: newest first by date-time, then by server id
/// (descending), then by key.
KSCHAT_EXPORT bool GoesBefore(const QJsonObject &a, const QJsonObject &b);
/// The message stands after the position (time, server id) in that order.
KSCHAT_EXPORT bool IsAfter(const QJsonObject &message, qint64 timeMs, const QString &sid);

/// Call (0) and call record (1) messages only.
bool IsCallMessage(const QJsonObject &message);
/// Incoming, ended, answered nowhere, not a meeting and not hidden.
KSCHAT_EXPORT bool IsMissed(const QJsonObject &message);
bool IsRecorded(const QJsonObject &message);
bool IsVoiceMail(const QJsonObject &message);

/// A number in the form numbers are compared in: lower case, no scheme, no "+" or
/// separators.
QString NormalizeNumber(const QString &number);
bool MatchesNumbers(const QJsonObject &message, const QStringList &numbers);
bool MatchesText(const QJsonObject &message, const QString &text);

/// The filter as the service receives it: {type, text, numbers, from, to}.
QJsonObject FilterToJson(const CallsFilter &filter);
KSCHAT_EXPORT bool MatchesFilter(const QJsonObject &message, const QJsonObject &filter);

/// A list of call messages kept in history order, each with its key.
class KSCHAT_EXPORT CallList
{
public:
    struct Entry
    {
        QString key;
        QJsonObject json;
        IMessagePtr message;
    };

    int Count() const { return int(m_entries.size()); }
    bool IsEmpty() const { return m_entries.isEmpty(); }
    const Entry &At(int index) const { return m_entries.at(index); }
    IMessagePtrList Messages() const;
    QList<QJsonObject> Jsons() const;
    /// Asks a page request for the calls after the last entry; a first page when empty.
    void ContinueAfterLast(QJsonObject &params) const;
    /// The entry of the same call: same key, else same server id; -1 when none.
    int IndexOf(const QJsonObject &message) const;
    int IndexOfKey(const QString &key) const;
    /// Where the message belongs in the order.
    int SortedIndex(const QJsonObject &message) const;
    void Insert(int index, const Entry &entry) { m_entries.insert(index, entry); }
    Entry Take(int index) { return m_entries.takeAt(index); }
    void Replace(int index, const Entry &entry) { m_entries.replace(index, entry); }
    void Append(const Entry &entry) { m_entries.append(entry); }
    void Clear() { m_entries.clear(); }

    /// An entry for the JSON; its message is null when the JSON is not a call message.
    static Entry Make(const QJsonObject &json);

private:
    QList<Entry> m_entries;
};

} // namespace ks::chat::impl::calls
