#pragma once

#include <QtCore/QPointer>
#include <QtQml/QJSEngine>

namespace Glue {

/// What a singleton's QML factory returns: the object the client made, which no engine may
/// delete.
template<class T>
T *HandOut(const QPointer<T> &object)
{
    if (object)
        QJSEngine::setObjectOwnership(object.data(), QJSEngine::CppOwnership);
    return object.data();
}

} // namespace Glue
