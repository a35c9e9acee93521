#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "KavroSIP/coreconfig.h"
#include "KavroSIP/export.h"
#include "KavroSIP/test.h"
#include "base/object.h"

namespace KavroSIP::Sim {

/// What the controller has scripted for the simulated network.
struct WorldScript
{
    uint32_t version[4] = { 3, 12, 4, 1 };
    Test::ServerMode registrarMode = Test::ServerMode::Auto;
    Test::ServerMode unregisterMode = Test::ServerMode::Auto;
    std::map<std::string, std::string> credentials;
    std::map<std::string, std::vector<Test::RemoteStep>> remoteScripts;
    Test::ServerMode messageMode = Test::ServerMode::Auto;
    int messageCode = 200;
    std::string messageText = "OK";
};

/// State shared by every simulated object: one lock, the registry of addressable
/// objects, injected failures, hidden interfaces and the script.
class KVSIP_API World
{
public:
    static World &Get();

    /// Guards every object's state; never held while a callback runs.
    std::recursive_mutex &Mutex() { return m_mutex; }

    void Add(Object *object);
    void Remove(Object *object);
    /// The object with a reference added, or null (caller holds the lock).
    Object *Find(uint64_t id);
    /// Ids of the live objects of a kind, oldest first (caller holds the lock).
    std::vector<uint64_t> Ids(const std::string &kind);
    uint64_t Last(const std::string &kind);

    void FailNext(const std::string &operation, int code, int times);
    /// Whether the operation is to fail now; code receives the injected result.
    bool TakeFailure(const std::string &operation, int *code);
    void SetHidden(const std::string &iid, bool hidden);
    bool IsHidden(const char *iid);

    WorldScript &Script() { return m_script; }
    CoreConfig &LastCoreConfig() { return m_lastCoreConfig; }
    void Reset();

private:
    World() = default;

    struct Failure
    {
        int code;
        int times;
    };

    std::recursive_mutex m_mutex;
    std::map<uint64_t, Object *> m_objects;
    std::map<std::string, uint64_t> m_last;
    std::map<std::string, Failure> m_failures;
    std::set<std::string> m_hidden;
    WorldScript m_script;
    CoreConfig m_lastCoreConfig;
};

/// Upper-case form of an identifier, for comparisons.
std::string NormalizeIid(const char *iid);

} // namespace KavroSIP::Sim
