/*
 * Keeps each registration until its listener fires once, then erases it from a zero-delay timer.
 * Emptying the list or reaching the deadline both end in Finish, which runs the waiting callback
 * at most once.
 */
#include "real/farewells.h"

#include <re.h>

#include "real/registration.h"

namespace KavroSIP::Real {

Farewells::Farewells()
    : m_sweep(new tmr)
    , m_deadline(new tmr)
{
    tmr_init(m_sweep);
    tmr_init(m_deadline);
}

Farewells::~Farewells()
{
    // Cancels both timers before they are freed, as re's timer list would still point at them.
    Clear();
    delete m_sweep;
    delete m_deadline;
}

void Farewells::Take(std::unique_ptr<Registration> registration)
{
    if (!registration)
        return;
    if (!registration->Unregistering()) {
        // Returning here destroys the registration, since this function owns it.
        if (!registration->Bound() || registration->Unregister() != 0)
            return;
    }
    Registration *raw = registration.get();
    // A registration must not go inside its own callback: the sweep runs from the loop.
    raw->SetListener([this, raw](Registration::Event, int, const std::string &) {
        raw->SetListener({});
        tmr_start(
            m_sweep, 0, [](void *arg) { static_cast<Farewells *>(arg)->Sweep(); }, this);
    });
    m_pending.push_back(std::move(registration));
}

void Farewells::WhenDone(uint64_t milliseconds, std::function<void()> done)
{
    m_done = std::move(done);
    // With nothing pending, done runs before this call returns.
    if (m_pending.empty()) {
        Finish();
        return;
    }
    tmr_start(
        m_deadline, milliseconds, [](void *arg) { static_cast<Farewells *>(arg)->Finish(); }, this);
}

// Drops the waiting callback without running it.
void Farewells::Clear()
{
    tmr_cancel(m_sweep);
    tmr_cancel(m_deadline);
    m_pending.clear();
    m_done = nullptr;
}

void Farewells::Sweep()
{
    m_pending.remove_if([](const std::unique_ptr<Registration> &registration) {
        // A cleared listener marks a finished farewell.
        return !registration->HasListener();
    });
    if (m_pending.empty())
        Finish();
}

void Farewells::Finish()
{
    tmr_cancel(m_deadline);
    // Moved out first, so done may itself call WhenDone. After a deadline, farewells stay pending
    // and a later sweep finds no callback here.
    if (auto done = std::move(m_done)) {
        m_done = nullptr;
        done();
    }
}

} // namespace KavroSIP::Real
