#pragma once

#include "common/logger/logger.h"
#include <QtCore/QPointer>
#include <QtQml/QJSEngine>

namespace Glue {

/// What a singleton's QML factory returns: the object the client made, which no engine may
/// delete. With none given: a warning that names the singleton, and null, which the engine
/// reports where QML touches it.
template<class T>
T *HandOut(const QPointer<T> &object, const char *qmlName)
{
    if (!object) {
        static const char *const category = "models.context";
        KS_LOG_TO(category, common::logger::Warning)
            << "QML singleton " << qmlName
            << " has no instance: its service was not given to the QML application before QML "
               "was loaded";
        return nullptr;
    }
    QJSEngine::setObjectOwnership(object.data(), QJSEngine::CppOwnership);
    return object.data();
}

} // namespace Glue
