#pragma once

#include <memory>

class AppSettings;
class Config;
class Launcher;
class Network;
class QCommandLineParser;
class QCoreApplication;

/// What the launcher's phases create, kept for the whole run of the program and reached
/// through the static accessors of Launcher. One per process. Storing an object into a
/// field deletes the one it held before.
class LaunchContext
{
public:
    /// A null launcher ends the process: nothing could run without one.
    explicit LaunchContext(Launcher *launcher);
    ~LaunchContext();
    LaunchContext(const LaunchContext &) = delete;
    LaunchContext &operator=(const LaunchContext &) = delete;

    /// The process-wide context; null before the launcher runs and after its clean-up.
    static LaunchContext *current();
    static void setCurrent(LaunchContext *context);

    Launcher *launcher() const { return m_launcher; }
    Config *config() const { return m_config.get(); }
    QCoreApplication *application() const { return m_application.get(); }
    AppSettings *appSettings() const { return m_appSettings.get(); }
    Network *network() const { return m_network.get(); }
    QCommandLineParser *parser() const { return m_parser.get(); }

    void setConfig(Config *config);
    void setApplication(QCoreApplication *application);
    void setAppSettings(AppSettings *settings);
    void setNetwork(Network *network);
    void setParser(QCommandLineParser *parser);

    /// Deletes the objects in the order of the shut-down: parser, network, global settings,
    /// application object, configuration.
    void clear();

private:
    Launcher *const m_launcher;
    std::unique_ptr<Config> m_config;
    std::unique_ptr<QCoreApplication> m_application;
    std::unique_ptr<AppSettings> m_appSettings;
    std::unique_ptr<Network> m_network;
    std::unique_ptr<QCommandLineParser> m_parser;
};
