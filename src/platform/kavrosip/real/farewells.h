#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>

struct tmr;

namespace KavroSIP::Real {

class Registration;

/// Registrations of accounts that went away while bound. Each finishes its un-REGISTER,
/// answering the registrar's challenge, before it goes: else the registrar keeps a dead
/// contact and forks calls to it until the binding expires. Stack thread only.
class Farewells
{
public:
    Farewells();
    ~Farewells();
    Farewells(const Farewells &) = delete;
    Farewells &operator=(const Farewells &) = delete;

    /// Un-registers a bound registration (or lets a running un-REGISTER finish); drops
    /// one that holds no binding.
    void Take(std::unique_ptr<Registration> registration);
    /// done runs once every farewell has finished, or when milliseconds have passed.
    void WhenDone(uint64_t milliseconds, std::function<void()> done);
    /// Drops the farewells still under way.
    void Clear();

private:
    void Sweep();
    void Finish();

    std::list<std::unique_ptr<Registration>> m_pending;
    struct tmr *m_sweep;
    struct tmr *m_deadline;
    std::function<void()> m_done;
};

} // namespace KavroSIP::Real
