#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>

#include "KavroSIP/export.h"
#include "KavroSIP/reference.h"

namespace KavroSIP {

/// Counted base of every object of the simulated stack: a reference count starting at
/// one (the creator's), a process-unique id and a kind for the live-object report.
class KVSIP_API Object
{
public:
    explicit Object(const char *kind);
    virtual ~Object();
    Object(const Object &) = delete;
    Object &operator=(const Object &) = delete;

    uint64_t Id() const { return m_id; }
    const char *Kind() const { return m_kind; }

    uint32_t AddRefObject();
    uint32_t ReleaseObject();
    /// Adds a reference unless the object is already on its way out.
    bool TryAddRefObject();

    static int64_t LiveCount();
    static std::map<std::string, int64_t> LiveByKind();

private:
    const char *m_kind;
    uint64_t m_id;
    std::atomic<uint32_t> m_references { 1 };
};

/// Implements the reference operations of every interface listed.
template<class... Interfaces>
class RefObject : public Object, public Interfaces...
{
public:
    explicit RefObject(const char *kind)
        : Object(kind)
    {
    }
    uint32_t AddRef() override { return AddRefObject(); }
    uint32_t Release() override { return ReleaseObject(); }

protected:
    /// This object as interface I, with a reference for the caller.
    template<class I>
    IReference *Give()
    {
        AddRefObject();
        return static_cast<I *>(this);
    }
};

} // namespace KavroSIP
