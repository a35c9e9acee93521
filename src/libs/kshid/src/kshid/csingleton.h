#pragma once

#include "kshid/kshid_export.h"

namespace common {

/// A process-wide instance of T, made on first use and deleted by `Destroy` or, at the
/// latest, when the library that holds it is unloaded. The first creation is not guarded
/// against concurrent callers: make it on the thread that owns it.
template<typename T>
class KSHID_EXPORT CSingleton
{
public:
    static T &Instance() { return *GetInstance(); }
    static T *GetInstance()
    {
        T *&instance = storage().instance;
        if (!instance)
            instance = new T();
        return instance;
    }
    static void Destroy()
    {
        T *&instance = storage().instance;
        delete instance;
        instance = nullptr;
    }

protected:
    CSingleton() = default;
    ~CSingleton() = default;

private:
    struct Cleaner
    {
        T *instance = nullptr;
        ~Cleaner() { delete instance; }
    };
    static Cleaner &storage()
    {
        static Cleaner cleaner;
        return cleaner;
    }
};

} // namespace common
