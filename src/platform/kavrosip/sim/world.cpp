/*
 * Keeps the state the simulated objects share behind one recursive lock. Objects enter the
 * registry through Add and leave through Remove, and lookups by id go through Find. Injected
 * failures are counted down as operations ask for them, and hidden interfaces are compared in
 * upper case.
 */
#include "sim/world.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "KavroSIP/reference.h"

namespace KavroSIP {

namespace Sim {

std::string NormalizeIid(const char *iid)
{
    // Null is treated as an empty identifier.
    std::string text = iid ? iid : "";
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

World &World::Get()
{
    // Never destroyed: stack objects may still go away while the process exits.
    static World *world = new World();
    return *world;
}

void World::Add(Object *object)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // A plain pointer without a reference: the registry does not keep objects alive, so each must
    // call Remove before it is gone.
    m_objects[object->Id()] = object;
    m_last[object->Kind()] = object->Id();
}

void World::Remove(Object *object)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_objects.erase(object->Id());
}

Object *World::Find(uint64_t id)
{
    auto it = m_objects.find(id);
    // An object can still be listed while its last reference goes; if none can be added, it counts
    // as not found.
    if (it == m_objects.end() || !it->second->TryAddRefObject())
        return nullptr;
    return it->second;
}

std::vector<uint64_t> World::Ids(const std::string &kind)
{
    std::vector<uint64_t> ids;
    for (const auto &[id, object] : m_objects) {
        if (kind == object->Kind())
            ids.push_back(id);
    }
    return ids;
}

uint64_t World::Last(const std::string &kind)
{
    auto it = m_last.find(kind);
    // Remove leaves m_last alone, so the newest id may be stale. The answer is then 0, not the
    // next older object.
    if (it == m_last.end() || !m_objects.count(it->second))
        return 0;
    return it->second;
}

void World::FailNext(const std::string &operation, int code, int times)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (times <= 0)
        m_failures.erase(operation);
    else
        m_failures[operation] = Failure { code, times };
}

bool World::TakeFailure(const std::string &operation, int *code)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto it = m_failures.find(operation);
    if (it == m_failures.end())
        return false;
    if (code)
        *code = it->second.code;
    // With times 2, two calls fail and the second removes the entry, so the third succeeds.
    if (--it->second.times <= 0)
        m_failures.erase(it);
    return true;
}

void World::SetHidden(const std::string &iid, bool hidden)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (hidden)
        m_hidden.insert(NormalizeIid(iid.c_str()));
    else
        m_hidden.erase(NormalizeIid(iid.c_str()));
}

bool World::IsHidden(const char *iid)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return !m_hidden.empty() && m_hidden.count(NormalizeIid(iid));
}

void World::Reset()
{
    // The registry stays, because its objects are still alive and will remove themselves.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_failures.clear();
    m_hidden.clear();
    m_script = WorldScript();
    m_lastCoreConfig = CoreConfig();
}

} // namespace Sim
} // namespace KavroSIP
