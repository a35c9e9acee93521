/*
 * Keeps call messages in order under growing position keys, with hashes that lead from an object,
 * a server id or a local id back to those keys. Append and Remove change the map and the hashes
 * together through Index and Unindex, while Find works on the hashes alone. Replacing is a removal
 * followed by an append, so the replaced entry moves to the end under a new key.
 */
#include "libks/call/indexedcalls.h"

#include "kschat/imessage.h"

namespace ks::gui::calllog {

namespace {

// The smallest position of the key's entries, or best when that is smaller; no list is
// made, since this runs once per call of a long history.
template<typename Hash, typename Key>
qint64 Earliest(const Hash &hash, const Key &key, qint64 best)
{
    for (auto it = hash.constFind(key); it != hash.cend() && it.key() == key; ++it) {
        // A negative best means nothing has been found yet, so the first key is taken whatever its
        // size.
        if (best < 0 || it.value() < best)
            best = it.value();
    }
    return best;
}

} // namespace

IndexedCalls::IndexedCalls(const ks::chat::IMessagePtrList &calls)
{
    for (const auto &call : calls)
        Append(call);
}

qint64 IndexedCalls::Find(const ks::chat::IMessagePtr &call) const
{
    // A null call matches earlier null entries by their null pointer, and returns before its ids
    // are read.
    const qint64 same = Earliest(m_byObject, static_cast<const void *>(call.data()), -1);
    if (same >= 0 || !call)
        return same;
    const QString sid = call->GetSid();
    const QString local = call->GetLocalId();
    // Without a server id the local id decides, against entries with and without a server id.
    if (sid.isEmpty())
        return Earliest(m_byLocal, local, -1);
    // Entries with the same server id compete with those that have none but share the local id:
    // keys 7 and 3 give 3.
    return Earliest(m_byLocalWithoutSid, local, Earliest(m_bySid, sid, -1));
}

void IndexedCalls::Append(const ks::chat::IMessagePtr &call)
{
    // Keys are not reused, even after Clear, so key order stays the order of appending.
    const qint64 key = m_next++;
    m_entries.insert(key, call);
    Index(key, call);
}

void IndexedCalls::Remove(qint64 key)
{
    const auto it = m_entries.find(key);
    if (it == m_entries.end())
        return;
    // The value lives in the map node, so the hashes are cleared before the node is erased.
    Unindex(key, it.value());
    m_entries.erase(it);
}

bool IndexedCalls::RemoveIfContains(const ks::chat::IMessagePtr &call)
{
    const qint64 key = Find(call);
    if (key < 0)
        return false;
    Remove(key);
    return true;
}

bool IndexedCalls::ReplaceIfContains(const ks::chat::IMessagePtr &call)
{
    if (!RemoveIfContains(call))
        return false;
    Append(call);
    return true;
}

void IndexedCalls::ReplaceOrAppend(const ks::chat::IMessagePtr &call)
{
    if (!ReplaceIfContains(call))
        Append(call);
}

void IndexedCalls::Clear()
{
    m_entries.clear();
    m_byObject.clear();
    m_bySid.clear();
    m_byLocalWithoutSid.clear();
    m_byLocal.clear();
}

void IndexedCalls::Index(qint64 key, const ks::chat::IMessagePtr &call)
{
    m_byObject.insert(call.data(), key);
    if (!call)
        return;
    const QString sid = call->GetSid();
    const QString local = call->GetLocalId();
    m_byLocal.insert(local, key);
    if (sid.isEmpty())
        m_byLocalWithoutSid.insert(local, key);
    else
        m_bySid.insert(sid, key);
}

void IndexedCalls::Unindex(qint64 key, const ks::chat::IMessagePtr &call)
{
    m_byObject.remove(call.data(), key);
    if (!call)
        return;
    // The ids are read from the message again, so they must equal those Index saw for the hash
    // entries to be found.
    const QString sid = call->GetSid();
    const QString local = call->GetLocalId();
    m_byLocal.remove(local, key);
    if (sid.isEmpty())
        m_byLocalWithoutSid.remove(local, key);
    else
        m_bySid.remove(sid, key);
}

} // namespace ks::gui::calllog
