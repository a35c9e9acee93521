#pragma once

#include <QtCore/QCommandLineOption>
#include <QtCore/QList>
#include <QtCore/QStringList>

class QCommandLineParser;

namespace ks::installer {

class IInstaller;

/// The installer's command-line options, in the launcher's order.
QList<QCommandLineOption> Options();

/// Hands the options to the engine: the modes always, the installation choices only in a
/// silent run, where every choice that has an option is off unless given.
void ApplyOptions(IInstaller &engine, const QCommandLineParser &parser);

/// The arguments as they may be logged: a proxy password is replaced by "***".
QStringList LoggableArguments(const QStringList &arguments);

} // namespace ks::installer
