#pragma once

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QString>

#include "kschat/types.h"
#include "libks/libks_export.h"

namespace ks::gui::calllog {

/// A list of call messages with membership tests in constant time: an entry matches a call
/// when it is the same object or the same message (ks::gui::history::IsSameMessage), and the
/// first match is the earliest same object, else the earliest same message. Appending and
/// removing keep the order of the others.
class LIBKS_EXPORT IndexedCalls
{
public:
    IndexedCalls() = default;
    explicit IndexedCalls(const ks::chat::IMessagePtrList &calls);

    /// The position key of the first entry matching the call, or -1.
    qint64 Find(const ks::chat::IMessagePtr &call) const;
    bool Contains(const ks::chat::IMessagePtr &call) const { return Find(call) >= 0; }
    void Append(const ks::chat::IMessagePtr &call);
    /// Removes the entry of a key Find gave.
    void Remove(qint64 key);
    /// Removes the first entry matching the call; false when there is none.
    bool RemoveIfContains(const ks::chat::IMessagePtr &call);
    /// Replaces the first entry matching the call by the call, at the end; false when none.
    bool ReplaceIfContains(const ks::chat::IMessagePtr &call);
    /// ReplaceIfContains, else Append.
    void ReplaceOrAppend(const ks::chat::IMessagePtr &call);

    ks::chat::IMessagePtrList List() const { return m_entries.values(); }
    int Size() const { return int(m_entries.size()); }
    bool IsEmpty() const { return m_entries.isEmpty(); }
    void Clear();

private:
    void Index(qint64 key, const ks::chat::IMessagePtr &call);
    void Unindex(qint64 key, const ks::chat::IMessagePtr &call);

    QMap<qint64, ks::chat::IMessagePtr> m_entries;
    qint64 m_next = 0;
    QMultiHash<const void *, qint64> m_byObject;
    // Messages with a server id by it, those without by their local id, and all by local id.
    QMultiHash<QString, qint64> m_bySid;
    QMultiHash<QString, qint64> m_byLocalWithoutSid;
    QMultiHash<QString, qint64> m_byLocal;
};

} // namespace ks::gui::calllog
