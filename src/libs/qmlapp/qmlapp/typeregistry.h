#pragma once

#include <functional>

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtQml/QJSEngine>
#include <QtQml/qqml.h>

// Registration of native types for the QML tree. Every registration goes through these
// helpers, which also keep a record of it, so that tools (the qmllint type information)
// see exactly what the running client registers.

namespace QmlApp {

struct TypeRecord
{
    enum Kind { Creatable, Uncreatable, Enumeration, EnumNamespace, Singleton };

    QString uri;
    QString name;
    Kind kind;
    const QMetaObject *metaObject;
};

/// Every registration made so far, in order.
const QList<TypeRecord> &registeredTypes();

void recordType(const char *uri, const char *name, TypeRecord::Kind kind, const QMetaObject *meta);

inline const QString kEnumReason = QStringLiteral("Not creatable as it is an enum type.");

template<class T>
void registerCreatable(const char *uri, const char *name)
{
    qmlRegisterType<T>(uri, 1, 0, name);
    recordType(uri, name, TypeRecord::Creatable, &T::staticMetaObject);
}

template<class T>
void registerUncreatable(const char *uri, const char *name, const QString &reason)
{
    qmlRegisterUncreatableType<T>(uri, 1, 0, name, reason);
    recordType(uri, name, TypeRecord::Uncreatable, &T::staticMetaObject);
}

/// A class or namespace with meta data whose enumerations QML reads ("Name.Key").
inline void registerEnums(
    const QMetaObject &meta, const char *uri, const char *name, const QString &reason = kEnumReason)
{
    qmlRegisterUncreatableMetaObject(meta, uri, 1, 0, name, reason);
    recordType(uri, name,
        reason == kEnumReason ? TypeRecord::Enumeration : TypeRecord::EnumNamespace, &meta);
}

/// A process-wide object that no engine deletes; every engine sees the same one.
template<class T>
void registerSharedSingleton(const char *uri, const char *name, T *object)
{
    qmlRegisterSingletonType<T>(uri, 1, 0, name, [object](QQmlEngine *, QJSEngine *) -> T * {
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
        return object;
    });
    recordType(uri, name, TypeRecord::Singleton, &T::staticMetaObject);
}

/// A process-wide object of a class this library does not link: QML and the type record see
/// the object's own meta-object. No engine deletes it.
inline void registerSharedObject(const char *uri, const char *name, QObject *object)
{
    qmlRegisterSingletonType<QObject>(
        uri, 1, 0, name, [object](QQmlEngine *, QJSEngine *) -> QObject * {
            QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
            return object;
        });
    recordType(uri, name, TypeRecord::Singleton, object->metaObject());
}

/// A new object for each engine, owned by it.
template<class T>
void registerEngineSingleton(const char *uri, const char *name)
{
    qmlRegisterSingletonType<T>(
        uri, 1, 0, name, [](QQmlEngine *, QJSEngine *) -> T * { return new T(); });
    recordType(uri, name, TypeRecord::Singleton, &T::staticMetaObject);
}

} // namespace QmlApp
