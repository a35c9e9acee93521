#pragma once

#include <QtCore/QPointer>

#include "qmlapp/clientcontext.h"

namespace QmlApp {

/// The client context a page's object works on, held weakly. Without one (made outside a
/// client's engine, or once the context is gone) it answers as a context without services,
/// so that the object reads empty values and stores, sends or opens nothing.
class HeldContext
{
public:
    HeldContext(const ClientContext *context = nullptr)
        : m_context(context)
    {
    }

    const ClientContext *operator->() const { return get(); }
    /// The held context, or the empty one: never null.
    const ClientContext *get() const
    {
        return m_context ? m_context.data() : &ClientContext::none();
    }

    /// A real context is held, for what must not start without one.
    bool held() const { return !m_context.isNull(); }

private:
    QPointer<const ClientContext> m_context;
};

} // namespace QmlApp
