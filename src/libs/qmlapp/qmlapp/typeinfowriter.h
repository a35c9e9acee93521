#pragma once

#include <QtCore/QString>

namespace QmlApp {

/// Writes the type information of every registration recorded so far (typeregistry.h) under
/// importRoot, as qmllint reads it: "<module path>/registered.qmltypes" per module, listed in
/// the module's qmldir, which is made when the module has none. Returns false and sets error
/// when a file cannot be written.
bool writeTypeInfo(const QString &importRoot, QString *error);

} // namespace QmlApp
