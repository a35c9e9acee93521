#include "settings/config/yamlreader.h"

#include <QtCore/QFile>

#include <exception>

#include "common/logger/logger.h"

KS_LOG_CATEGORY("settings.core")

namespace {

template<typename Load>
QVariant guarded(Load load)
{
    try {
        return yamlToVariant(load());
    } catch (const YAML::Exception &e) {
        LOG_WARN() << QStringLiteral("Yaml error [line: %1; column: %2]: %3")
                          .arg(e.mark.line)
                          .arg(e.mark.column)
                          .arg(QString::fromStdString(e.msg));
    } catch (...) {
        LOG_WARN() << "Yaml parsing error";
    }
    return {};
}

bool isResourcePath(const QString &path)
{
    return path.startsWith(QLatin1String(":/")) || path.startsWith(QLatin1String("qrc:/"));
}

} // namespace

QVariant loadYamlFile(const QString &path)
{
    if (isResourcePath(path)) {
        // QFile serves resources under ":/" only; "qrc:/x" names the same file as ":/x".
        QFile file(path.startsWith(QLatin1String("qrc:")) ? path.mid(3) : path);
        if (file.open(QIODevice::ReadOnly))
            return loadYamlData(file.readAll());
    }
    const std::string name = path.toStdString();
    return guarded([&name] { return YAML::LoadFile(name); });
}

QVariant loadYamlData(const QByteArray &bytes)
{
    // constData() of a QByteArray is always NUL-terminated.
    return guarded([&bytes] { return YAML::Load(bytes.constData()); });
}

QVariant yamlToVariant(const YAML::Node &node)
{
    switch (node.Type()) {
    case YAML::NodeType::Scalar:
        return QString::fromStdString(node.Scalar());
    case YAML::NodeType::Sequence:
        return yamlSequenceToVariantList(node);
    case YAML::NodeType::Map:
        return yamlMapToVariantMap(node);
    case YAML::NodeType::Undefined:
    case YAML::NodeType::Null:
        break;
    }
    return {};
}

QVariantMap yamlMapToVariantMap(const YAML::Node &node)
{
    QVariantMap map;
    for (auto it = node.begin(); it != node.end(); ++it)
        map.insert(it->first.as<QString>(), yamlToVariant(it->second));
    return map;
}

QVariantList yamlSequenceToVariantList(const YAML::Node &node)
{
    QVariantList list;
    list.reserve(int(node.size()));
    for (auto it = node.begin(); it != node.end(); ++it)
        list.append(yamlToVariant(*it));
    return list;
}
