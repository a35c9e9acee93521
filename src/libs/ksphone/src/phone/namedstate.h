#pragma once

#include <QtStateMachine/QState>

namespace ks::phone {

/// A state named by its object name, whose entry and exit the receiver logs.
template<class Receiver>
QState *MakeNamedState(const char *name, QState *parent, Receiver *receiver,
    void (Receiver::*entered)(), void (Receiver::*exited)())
{
    auto *state = new QState(parent);
    state->setObjectName(QString::fromLatin1(name));
    QObject::connect(state, &QState::entered, receiver, entered);
    QObject::connect(state, &QState::exited, receiver, exited);
    return state;
}

} // namespace ks::phone
