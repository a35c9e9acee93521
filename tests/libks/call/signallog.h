/*
 * Listens to one call and writes down the name of each watched signal as it fires, giving tests a
 * single list in which the order across different signals can be compared. A test reads the list
 * whole, counts one name, or takes it to start a new stretch.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>

#include "phone/call/icall.h"

namespace calltest {

/// The names of the state, activation and recording signals a call emits, in order.
class SignalLog
{
public:
    explicit SignalLog(ks::phone::ICall *call)
    {
        using ks::phone::ICall;
        // Takes only signals without parameters, since that is the member pointer type it accepts.
        const auto note = [this, call](const char *name, void (ICall::*signal)()) {
            QObject::connect(call, signal, &m_context,
                [this, name] { names.append(QString::fromLatin1(name)); });
        };
        note("offered", &ICall::offered);
        note("ringing", &ICall::ringing);
        note("dialing", &ICall::dialing);
        note("proceeding", &ICall::proceeding);
        note("alerting", &ICall::alerting);
        note("connected", &ICall::connected);
        note("holding", &ICall::holding);
        note("onhold", &ICall::onhold);
        note("disconnected", &ICall::disconnected);
        note("finished", &ICall::finished);
        note("activated", &ICall::activated);
        note("deactivated", &ICall::deactivated);
        note("recordStarted", &ICall::recordStarted);
        note("recordStopped", &ICall::recordStopped);
        note("toneChanged", &ICall::toneChanged);
    }

    // Returns what was logged and leaves the list empty, so the next check sees only later
    // signals.
    QStringList take() { return std::exchange(names, {}); }
    int count(const char *name) const { return int(names.count(QString::fromLatin1(name))); }

    QStringList names;

private:
    // Receiver of the connections. Declared after the list, it is destroyed first, which cuts the
    // connections before the list they append to goes away.
    QObject m_context;
};

} // namespace calltest
