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

/// One key of a settings root: its group and name, its setter, its default and another
/// value it can take.
struct KeyRow
{
    const char *group;
    const char *name;
    const char *setter; // empty: the key has no setter
    QVariant defaultValue; // invalid: the default is not a fixed value
    QVariant other;
    bool loadsThroughSetter;
    bool writesAtOnce = false; // the property writes the file itself, without a commit
};

/// The INI keys of the stored, settable properties of a settings root and its groups.
template<class Root>
QSet<QString> storedKeys(Root &root)
{
    QList<QPair<QString, QObject *>> sections { { QString(), &root } };
    const auto groups = root.subsections();
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        sections.append({ it.key(), it.value() });
    QSet<QString> keys;
    for (const auto &section : sections) {
        const QMetaObject *meta = section.second->metaObject();
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.isStored() && !property.isConstant())
                keys.insert(iniKey(section.first, QString::fromLatin1(property.name())));
        }
    }
    return keys;
}

/// The INI keys of the rows.
inline QSet<QString> listedKeys(const QList<KeyRow> &rows)
{
    QSet<QString> keys;
    for (const KeyRow &row : rows)
        keys.insert(iniKey(QString::fromLatin1(row.group), QString::fromLatin1(row.name)));
    return keys;
}

/// The data rows of checkKeyRoundTrip, one per key.
inline void addKeyRows(const QList<KeyRow> &rows)
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("setter");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QVariant>("other");
    QTest::addColumn<bool>("loadsThroughSetter");
    QTest::addColumn<bool>("writesAtOnce");
    for (const KeyRow &row : rows) {
        const QString group = QString::fromLatin1(row.group);
        const QString name = QString::fromLatin1(row.name);
        QTest::newRow(iniKey(group, name).toLatin1().constData())
            << group << name << QByteArray(row.setter) << row.defaultValue << row.other
            << row.loadsThroughSetter << row.writesAtOnce;
    }
}

/// Name, default, INI key, setter, pending state, commit, notify signal and the round trip
/// through the file of the current row's key; `load` reads the file into a new root.
template<class Load>
void checkKeyRoundTrip(const QString &file, Load load)
{
    QFETCH(QString, group);
    QFETCH(QString, name);
    QFETCH(QByteArray, setter);
    QFETCH(QVariant, defaultValue);
    QFETCH(QVariant, other);
    QFETCH(bool, loadsThroughSetter);
    QFETCH(bool, writesAtOnce);

    kstest::CapturingLogger log;
    const auto settings = load(file);
    QObject *section = sectionOf(settings.get(), group);
    QVERIFY(section);
    const QMetaProperty property = propertyOf(section, name);
    QVERIFY2(property.isValid(), qPrintable(name));
    QVERIFY(property.hasNotifySignal());

    const QVariant loadedValue = property.read(section);
    if (defaultValue.isValid())
        QCOMPARE(loadedValue, defaultValue);
    QVERIFY(QSettings(file, QSettings::IniFormat).contains(iniKey(group, name)));
    const QString notFound =
        QStringLiteral("Settings: not found setter in class '%1' for property '%2'")
            .arg(QString::fromLatin1(section->metaObject()->className()), name);
    QCOMPARE(!log.contains(notFound), loadsThroughSetter);
    if (setter.isEmpty())
        return;

    QSignalSpy notified(section, property.notifySignal());
    if (writesAtOnce) {
        QVERIFY(!oneArgumentMethod(section, setter).isValid());
        QVERIFY(property.write(section, other));
        QCOMPARE(property.read(section), other);
        QCOMPARE(notified.count(), 2); // at the commit and once more by the writer
    } else {
        QVERIFY(invokeSetter(section, setter, other));
        QCOMPARE(property.read(section), loadedValue);
        QCOMPARE(notified.count(), 0);
        QVERIFY(settings->commit());
        QCOMPARE(property.read(section), other);
        QCOMPARE(notified.count(), 1);
    }

    const auto reread = load(file);
    QObject *rereadSection = sectionOf(reread.get(), group);
    QCOMPARE(propertyOf(rereadSection, name).read(rereadSection), other);
}

} // namespace settingstesting
