#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <yaml-cpp/yaml.h>

#include <settings/kssettings_export.h>

/// Reads the first document of a YAML file (a resource path ":/..." or "qrc:/...", or a disk
/// path) into maps, lists and strings. Never throws: failures give an invalid QVariant and a
/// warning with yaml-cpp's position.
KSSETTINGS_EXPORT QVariant loadYamlFile(const QString &path);
/// The same for YAML text held in memory.
KSSETTINGS_EXPORT QVariant loadYamlData(const QByteArray &bytes);

/// Scalars become QString (no type resolution), sequences QVariantList, maps QVariantMap;
/// null and undefined nodes give an invalid QVariant. Throws yaml-cpp's conversion error for a
/// map key that is not a scalar.
QVariant yamlToVariant(const YAML::Node &node);
QVariantMap yamlMapToVariantMap(const YAML::Node &node);
QVariantList yamlSequenceToVariantList(const YAML::Node &node);

namespace YAML {

template<>
struct convert<QString>
{
    static Node encode(const QString &text) { return Node(text.toStdString()); }
    static bool decode(const Node &node, QString &text)
    {
        if (!node.IsScalar())
            return false;
        text = QString::fromStdString(node.Scalar());
        return true;
    }
};

} // namespace YAML
