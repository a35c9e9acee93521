/*
 * Counts references to stack objects and keeps a live total and a tally per kind for reports. The
 * total is atomic while the tally has its own mutex, so the two can differ briefly when read
 * during a construction or destruction.
 */
#include "base/object.h"

#include <mutex>

namespace KavroSIP {

namespace {

std::atomic<uint64_t> s_nextId { 1 };
std::atomic<int64_t> s_live { 0 };

// Both outlive every static destructor: objects may be released during exit.
std::mutex &KindsMutex()
{
    static auto *mutex = new std::mutex();
    return *mutex;
}

std::map<std::string, int64_t> &Kinds()
{
    static auto *kinds = new std::map<std::string, int64_t>();
    return *kinds;
}

} // namespace

Object::Object(const char *kind)
    : m_kind(kind)
    , m_id(s_nextId.fetch_add(1))
{
    s_live.fetch_add(1);
    std::lock_guard<std::mutex> lock(KindsMutex());
    ++Kinds()[m_kind];
}

Object::~Object()
{
    s_live.fetch_sub(1);
    std::lock_guard<std::mutex> lock(KindsMutex());
    auto it = Kinds().find(m_kind);
    // Kinds that drop to zero are erased, so the report lists living kinds only.
    if (it != Kinds().end() && --it->second == 0)
        Kinds().erase(it);
}

uint32_t Object::AddRefObject()
{
    return m_references.fetch_add(1) + 1;
}

uint32_t Object::ReleaseObject()
{
    const uint32_t left = m_references.fetch_sub(1) - 1;
    if (left == 0)
        delete this;
    // Answers the local copy, since the object may be deleted by now.
    return left;
}

bool Object::TryAddRefObject()
{
    uint32_t count = m_references.load();
    while (count != 0) {
        // A failed exchange reloads count, so the loop ends once it sees 0 and never revives a
        // dying object.
        if (m_references.compare_exchange_weak(count, count + 1))
            return true;
    }
    return false;
}

int64_t Object::LiveCount()
{
    return s_live.load();
}

std::map<std::string, int64_t> Object::LiveByKind()
{
    std::lock_guard<std::mutex> lock(KindsMutex());
    return Kinds();
}

} // namespace KavroSIP
