#pragma once

#include <QtCore/QFile>
#include <QtCore/QMetaMethod>
#include <QtCore/QMetaProperty>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QSettings>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "support/capturinglogger.h"

// Helpers shared by the tests of the settings roots and their groups.
namespace settingstesting {

/// The root itself for an empty group name, else the group registered under that name.
inline QObject *sectionOf(QObject *root, const QString &group)
{
    if (group.isEmpty())
        return root;
    return root->property(group.toLatin1().constData()).value<QObject *>();
}

inline QMetaProperty propertyOf(const QObject *object, const QString &name)
{
    const QMetaObject *meta = object->metaObject();
    return meta->property(meta->indexOfProperty(name.toLatin1().constData()));
}

/// The meta-object method of that name taking one argument; invalid when there is none.
inline QMetaMethod oneArgumentMethod(const QObject *object, const QByteArray &name)
{
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() == name && method.parameterCount() == 1 &&
            method.methodType() != QMetaMethod::Signal)
            return method;
    }
    return QMetaMethod();
}

/// Calls a one-argument setter through the meta-object, converting the value to the
/// parameter's type. False when there is no such method or the value does not convert.
inline bool invokeSetter(QObject *object, const QByteArray &name, const QVariant &value)
{
    const QMetaMethod method = oneArgumentMethod(object, name);
    if (!method.isValid())
        return false;
    const QMetaType type = method.parameterMetaType(0);
    QVariant argument = value;
    if (argument.metaType() != type && !argument.convert(type))
        return false;
    return method.invoke(
        object, Qt::DirectConnection, QGenericArgument(type.name(), argument.constData()));
}

/// The full INI key of a property: the group, "/" and the name, or the name at the root.
inline QString iniKey(const QString &group, const QString &name)
{
    return group.isEmpty() ? name : group + QLatin1Char('/') + name;
}

inline QVariant storedValue(const QString &file, const QString &key)
{
    return QSettings(file, QSettings::IniFormat).value(key);
}

inline QByteArray fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Writes an INI file from its text.
inline bool writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

} // namespace settingstesting
