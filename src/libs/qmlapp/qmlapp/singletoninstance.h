#pragma once

#include <QtCore/QDebug>
#include <QtCore/QPointer>

#include "models/glue/qmlinstance.h"

namespace QmlApp {

/// The object that the declared QML singleton of class T hands out to every engine. Whoever
/// owns the object (the service hub through initQmlApp, or the stand-ins) sets it before an
/// engine first touches the singleton; the declaration's create() calls create() below.
/// GUI thread only, like the engines.
template<class T>
class SingletonInstance
{
public:
    /// Null clears it; an object that is deleted clears it too.
    static void set(T *object) { slot() = object; }
    static T *get() { return slot(); }

    /// The object, kept by C++ so that no engine deletes it. With none set: a warning that
    /// names the singleton, and null, which the engine reports where QML touches it.
    static T *create(QJSEngine *, const char *qmlName) { return Glue::HandOut(slot(), qmlName); }

private:
    static QPointer<T> &slot()
    {
        static QPointer<T> object;
        return object;
    }
};

} // namespace QmlApp
