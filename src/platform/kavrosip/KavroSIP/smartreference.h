#pragma once

#include <utility>

#include "KavroSIP/reference.h"

namespace KavroSIP {

/// Holds one reference on a stack object: a copy adds one, destruction drops it.
template<class T>
class CSmartReference
{
public:
    CSmartReference() = default;
    /// Takes a reference of its own on the object (a null object stays null).
    explicit CSmartReference(T *object)
        : m_object(object)
    {
        if (m_object)
            m_object->AddRef();
    }
    /// Takes over a reference the caller already holds (e.g. a returned object).
    static CSmartReference Adopt(T *object)
    {
        CSmartReference result;
        result.m_object = object;
        return result;
    }
    CSmartReference(const CSmartReference &other)
        : m_object(other.m_object)
    {
        if (m_object)
            m_object->AddRef();
    }
    CSmartReference(CSmartReference &&other) noexcept
        : m_object(other.m_object)
    {
        other.m_object = nullptr;
    }
    CSmartReference &operator=(const CSmartReference &other)
    {
        CSmartReference copy(other);
        std::swap(m_object, copy.m_object);
        return *this;
    }
    CSmartReference &operator=(CSmartReference &&other) noexcept
    {
        CSmartReference moved(std::move(other));
        std::swap(m_object, moved.m_object);
        return *this;
    }
    ~CSmartReference() { Reset(); }

    T *Get() const { return m_object; }
    T *operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool IsNull() const { return m_object == nullptr; }

    void Reset()
    {
        T *object = m_object;
        m_object = nullptr;
        if (object)
            object->Release();
    }
    /// Hands the held reference to the caller.
    T *Detach()
    {
        T *object = m_object;
        m_object = nullptr;
        return object;
    }

    bool operator==(const CSmartReference &other) const { return m_object == other.m_object; }
    bool operator!=(const CSmartReference &other) const { return m_object != other.m_object; }

private:
    T *m_object = nullptr;
};

/// Queries an interface and keeps the reference the query added.
template<class T>
CSmartReference<T> QueryRef(IReference *object)
{
    return CSmartReference<T>::Adopt(Query<T>(object));
}

} // namespace KavroSIP
