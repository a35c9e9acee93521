#include "qmlapp/typeinfowriter.h"

#include <cstring>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QMetaEnum>
#include <QtCore/QMetaMethod>
#include <QtCore/QMetaProperty>
#include <QtCore/QSaveFile>
#include <QtCore/QSet>
#include <QtCore/QTextStream>

#include "qmlapp/typeregistry.h"

namespace QmlApp {

namespace {

const QString kTypeInfoFile = QStringLiteral("registered.qmltypes");

// Qt's own classes are described by Qt's type information already; only ours are written.
bool IsQtClass(const QMetaObject *meta)
{
    const char *name = meta->className();
    return name[0] == 'Q' && name[1] >= 'A' && name[1] <= 'Z' && !std::strchr(name, ':');
}

QString Quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

struct TypeRef
{
    QString name;
    bool isPointer = false;
    bool isList = false;
};

// The type information of one module: the registered classes and every class of ours they
// reach through base classes, properties and methods.
class ModuleWriter
{
public:
    void addRecord(const TypeRecord &record);
    QString text();

private:
    TypeRef typeRef(QMetaType type, QByteArray name);
    void writeClass(const QMetaObject *meta, const QList<const TypeRecord *> &records);
    void writeEnums(const QMetaObject *meta);
    void writeProperties(const QMetaObject *meta);
    void writeMethods(const QMetaObject *meta);
    void writeType(const TypeRef &type);
    void want(const QMetaObject *meta);

    QMap<const QMetaObject *, QList<const TypeRecord *>> m_registered;
    QList<const TypeRecord *> m_aliases;
    QList<const QMetaObject *> m_pending;
    QSet<const QMetaObject *> m_written;
    QString m_out;
};

void ModuleWriter::addRecord(const TypeRecord &record)
{
    if (IsQtClass(record.metaObject)) {
        m_aliases.append(&record);
        return;
    }
    m_registered[record.metaObject].append(&record);
    want(record.metaObject);
}

void ModuleWriter::want(const QMetaObject *meta)
{
    if (meta && !IsQtClass(meta) && !m_written.contains(meta) && !m_pending.contains(meta))
        m_pending.append(meta);
}

QString ModuleWriter::text()
{
    m_out = QStringLiteral("import QtQuick.tooling 1.2\n\n// Written from the running type "
                           "registry for qmllint; not read at run time.\n\nModule {\n");
    while (!m_pending.isEmpty()) {
        const QMetaObject *meta = m_pending.takeFirst();
        m_written.insert(meta);
        writeClass(meta, m_registered.value(meta));
    }
    // A Qt class registered under a name of ours: a type of its own over the Qt class.
    for (const TypeRecord *record : std::as_const(m_aliases)) {
        m_out += QStringLiteral("    Component {\n        name: %1\n        accessSemantics: "
                                "\"reference\"\n        prototype: %2\n")
                     .arg(Quoted(QString(record->uri).replace(QLatin1Char('.'), QLatin1Char('_')) +
                              QLatin1Char('_') + record->name),
                         Quoted(QString::fromLatin1(record->metaObject->className())));
        m_out +=
            QStringLiteral("        exports: [%1]\n        isCreatable: %2\n"
                           "        exportMetaObjectRevisions: [256]\n    }\n")
                .arg(Quoted(record->uri + QLatin1Char('/') + record->name + QStringLiteral(" 1.0")),
                    record->kind == TypeRecord::Creatable ? QStringLiteral("true")
                                                          : QStringLiteral("false"));
    }
    m_out += QStringLiteral("}\n");
    return m_out;
}

void ModuleWriter::writeClass(const QMetaObject *meta, const QList<const TypeRecord *> &records)
{
    const bool isValue = meta->metaType().flags().testFlag(QMetaType::IsGadget);
    const bool isNamespace = !meta->metaType().isValid() && !meta->superClass();
    m_out += QStringLiteral("    Component {\n        name: %1\n        accessSemantics: %2\n")
                 .arg(Quoted(QString::fromLatin1(meta->className())),
                     Quoted(isNamespace ? QStringLiteral("none")
                             : isValue  ? QStringLiteral("value")
                                        : QStringLiteral("reference")));
    if (const QMetaObject *base = meta->superClass()) {
        m_out += QStringLiteral("        prototype: %1\n")
                     .arg(Quoted(QString::fromLatin1(base->className())));
        want(base);
    }
    if (!records.isEmpty()) {
        QStringList exports;
        QStringList revisions;
        bool creatable = false;
        bool singleton = false;
        for (const TypeRecord *record : records) {
            exports.append(
                Quoted(record->uri + QLatin1Char('/') + record->name + QStringLiteral(" 1.0")));
            revisions.append(QStringLiteral("256"));
            creatable |= record->kind == TypeRecord::Creatable;
            singleton |= record->kind == TypeRecord::Singleton;
        }
        m_out += QStringLiteral("        exports: [%1]\n        exportMetaObjectRevisions: [%2]\n")
                     .arg(exports.join(QStringLiteral(", ")), revisions.join(QStringLiteral(", ")));
        if (!creatable)
            m_out += QStringLiteral("        isCreatable: false\n");
        if (singleton)
            m_out += QStringLiteral("        isSingleton: true\n");
    }
    writeEnums(meta);
    writeProperties(meta);
    writeMethods(meta);
    m_out += QStringLiteral("    }\n");
}

void ModuleWriter::writeEnums(const QMetaObject *meta)
{
    for (int i = meta->enumeratorOffset(); i < meta->enumeratorCount(); ++i) {
        const QMetaEnum enumeration = meta->enumerator(i);
        QStringList keys;
        for (int k = 0; k < enumeration.keyCount(); ++k)
            keys.append(Quoted(QString::fromLatin1(enumeration.key(k))));
        m_out += QStringLiteral("        Enum {\n            name: %1\n")
                     .arg(Quoted(QString::fromLatin1(enumeration.name())));
        if (enumeration.isFlag())
            m_out += QStringLiteral("            isFlag: true\n");
        if (enumeration.isScoped())
            m_out += QStringLiteral("            isScoped: true\n");
        m_out += QStringLiteral("            values: [%1]\n        }\n")
                     .arg(keys.join(QStringLiteral(", ")));
    }
}

void ModuleWriter::writeProperties(const QMetaObject *meta)
{
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        m_out += QStringLiteral("        Property { name: %1")
                     .arg(Quoted(QString::fromLatin1(property.name())));
        writeType(typeRef(property.metaType(), property.typeName()));
        if (!property.isWritable())
            m_out += QStringLiteral("; isReadonly: true");
        if (property.hasNotifySignal())
            m_out += QStringLiteral("; notify: %1")
                         .arg(Quoted(QString::fromLatin1(property.notifySignal().name())));
        m_out += QStringLiteral(" }\n");
    }
}

void ModuleWriter::writeMethods(const QMetaObject *meta)
{
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.access() == QMetaMethod::Private ||
            method.methodType() == QMetaMethod::Constructor)
            continue;
        const bool isSignal = method.methodType() == QMetaMethod::Signal;
        m_out += QStringLiteral("        %1 {\n            name: %2\n")
                     .arg(isSignal ? QStringLiteral("Signal") : QStringLiteral("Method"),
                         Quoted(QString::fromLatin1(method.name())));
        if (method.returnMetaType().id() != QMetaType::Void) {
            const TypeRef result = typeRef(method.returnMetaType(), method.typeName());
            m_out += QStringLiteral("            type: %1\n").arg(Quoted(result.name));
            if (result.isPointer)
                m_out += QStringLiteral("            isPointer: true\n");
            if (result.isList)
                m_out += QStringLiteral("            isList: true\n");
        }
        const QList<QByteArray> names = method.parameterNames();
        for (int p = 0; p < method.parameterCount(); ++p) {
            m_out += QStringLiteral("            Parameter { name: %1")
                         .arg(Quoted(QString::fromLatin1(names.value(p))));
            writeType(typeRef(method.parameterMetaType(p), method.parameterTypeName(p)));
            m_out += QStringLiteral(" }\n");
        }
        m_out += QStringLiteral("        }\n");
    }
}

void ModuleWriter::writeType(const TypeRef &type)
{
    m_out += QStringLiteral("; type: %1").arg(Quoted(type.name));
    if (type.isPointer)
        m_out += QStringLiteral("; isPointer: true");
    if (type.isList)
        m_out += QStringLiteral("; isList: true");
}

TypeRef ModuleWriter::typeRef(QMetaType type, QByteArray name)
{
    TypeRef ref;
    for (const char *prefix : { "QList<", "QVector<" }) {
        if (name.startsWith(prefix) && name.endsWith('>')) {
            name = name.mid(int(std::strlen(prefix)), name.size() - int(std::strlen(prefix)) - 1);
            ref.isList = true;
            type = QMetaType::fromName(name);
            break;
        }
    }
    // Enumerations travel as numbers through QML.
    if (type.flags().testFlag(QMetaType::IsEnumeration)) {
        ref.name = QStringLiteral("int");
        return ref;
    }
    if (name.endsWith('*')) {
        ref.isPointer = true;
        name.chop(1);
    }
    ref.name = QString::fromLatin1(name);
    if (const QMetaObject *meta = type.metaObject()) {
        ref.name = QString::fromLatin1(meta->className());
        want(meta);
    }
    return ref;
}

bool WriteFile(const QString &path, const QByteArray &content, QString *error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit())
        return true;
    *error = QStringLiteral("%1: %2").arg(path, file.errorString());
    return false;
}

// Lists the type information in the module's qmldir (made for a module that has none), with
// Qt Quick as a dependency: the native types speak of its types (windows, items).
bool AddToQmldir(const QString &folder, const QString &uri, QString *error)
{
    const QString path = folder + QStringLiteral("/qmldir");
    QByteArray content;
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly)) {
        content = existing.readAll();
        existing.close();
    } else
        content = "module " + uri.toUtf8() + '\n';
    if (!content.isEmpty() && !content.endsWith('\n'))
        content += '\n';
    const QByteArray original = content;
    for (const QByteArray &line :
        { QByteArray("depends QtQuick\n"), "typeinfo " + kTypeInfoFile.toUtf8() + '\n' }) {
        if (!content.contains(line))
            content += line;
    }
    return content == original || WriteFile(path, content, error);
}

} // namespace

bool writeTypeInfo(const QString &importRoot, QString *error)
{
    QMap<QString, ModuleWriter> modules;
    for (const TypeRecord &record : registeredTypes())
        modules[record.uri].addRecord(record);
    for (auto it = modules.begin(); it != modules.end(); ++it) {
        const QString folder = importRoot + QLatin1Char('/') +
            QString(it.key()).replace(QLatin1Char('.'), QLatin1Char('/'));
        if (!QDir().mkpath(folder)) {
            *error = QStringLiteral("%1: cannot make the folder").arg(folder);
            return false;
        }
        if (!WriteFile(
                folder + QLatin1Char('/') + kTypeInfoFile, it.value().text().toUtf8(), error) ||
            !AddToQmldir(folder, it.key(), error))
            return false;
    }
    return true;
}

} // namespace QmlApp
