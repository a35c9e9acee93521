/*
 * Stores what the window writes through its properties and turns placement commands into signals.
 * A move changes no coordinates here: it only emits, and x and y follow when the window writes its
 * new position back.
 */
#include "models/calls/floatingcallposition.h"

namespace Models {

namespace {

// Emits only on a real change, so two-way bindings settle. Signal is deduced because inherited
// signals such as xChanged have a different pointer type.
template<class Value, class Signal>
void FloatingCallPositionSet(
    FloatingCallPosition *position, Value &member, Value value, Signal changed)
{
    if (member == value)
        return;
    member = value;
    emit(position->*changed)();
}

} // namespace

void FloatingCallPosition::setX(int x)
{
    FloatingCallPositionSet(this, m_x, x, &FloatingCallPosition::xChanged);
}

void FloatingCallPosition::setY(int y)
{
    FloatingCallPositionSet(this, m_y, y, &FloatingCallPosition::yChanged);
}

void FloatingCallPosition::setWidth(int width)
{
    FloatingCallPositionSet(this, m_width, width, &FloatingCallPosition::widthChanged);
}

void FloatingCallPosition::setHeight(int height)
{
    FloatingCallPositionSet(this, m_height, height, &FloatingCallPosition::heightChanged);
}

void FloatingCallPosition::setVisible(bool visible)
{
    FloatingCallPositionSet(this, m_visible, visible, &FloatingCallPosition::visibleChanged);
}

void FloatingCallPosition::setIsCti(bool on)
{
    FloatingCallPositionSet(this, m_cti, on, &FloatingCallPosition::isCtiChanged);
}

void FloatingCallPosition::setIsOutbound(bool on)
{
    FloatingCallPositionSet(this, m_outbound, on, &FloatingCallPosition::isOutboundChanged);
}

void FloatingCallPosition::setIsClosed(bool on)
{
    FloatingCallPositionSet(this, m_closed, on, &FloatingCallPosition::isClosedChanged);
}

// Written out because m_window is a QPointer, which the helper's single Value type cannot match
// with a raw pointer.
void FloatingCallPosition::setWindow(QObject *window)
{
    if (m_window == window)
        return;
    m_window = window;
    emit windowChanged();
}

void FloatingCallPosition::moveTo(int x, int y)
{
    emit move(x, y);
}

void FloatingCallPosition::move(QPoint position)
{
    // Set before the signal, so a handler reading wasMoved() sees true; moveTo() alone leaves it
    // unchanged.
    m_moved = true;
    moveTo(position.x(), position.y());
}

} // namespace Models
