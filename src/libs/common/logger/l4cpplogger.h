#pragma once

#include <atomic>

#include "common/logger/logger.h"

#include <common/kscommon_export.h>

namespace log4cpp {
class Category;
class FileAppender;
} // namespace log4cpp

namespace common::logger::l4cpp {

/// The logger the programs install at start: log4cpp's category hierarchy filters
/// by level and fans the records out to the console, the debugger output, the main
/// log file (on the root category) and the file of the category "main". A log4cpp
/// property file, when it loads, replaces that built-in set-up.
/// One per process, made by GetLog4cpp.
class KSCOMMON_EXPORT Logger final : public ILogger
{
public:
    // Appender set of Configure.
    enum Appenders : int {
        Console = 1,
        DebuggerOutput = 2,
        PlainFile = 4,
        RollingFile = 8,
    };
    // Layout flags of Configure (bits 0 and 1 are the source-position switches).
    enum LayoutFlags : int {
        SourcePosition = 1,
        FunctionName = 2,
        UsePatternLayout = 256,
        UseSimpleLayout = 512,
        UseBasicLayout = 1024,
    };

    Logger();
    ~Logger() override;
    Logger(const Logger &) = delete;
    Logger &operator=(const Logger &) = delete;

    void Log(const IMessage *message) override;
    /// Whether any category lets the level through: a record no category takes is not
    /// built. Priorities set through log4cpp itself count from the next configuration.
    bool IsEnabled(const char *const *category, int level) const override;
    int Level() const override;
    void SetLevel(int level) override;
    bool SourceLocation() const override;
    void SetSourceLocation(bool on) override;
    /// Replaces what an earlier call set up (a second call starts from a clean hierarchy).
    bool Configure(int level, int appenders, int layoutFlags, const QString &format,
        const QString &defaultCategory, const QString &configFile, const QString &logFile,
        const QString &mainLogFile, quint64 fileSize, int backups) override;
    bool ConfigureFromFile(const QString &path) override;
    void Release() override;
    void EnableFileAppenders(bool enable) override;

private:
    void removeOutputs();
    void updateThreshold();
    void addConsoleOutputs(int appenders, int layoutFlags, const std::string &format);
    void addFileOutputs(int appenders, int layoutFlags, const std::string &format,
        const QString &logFile, const QString &mainLogFile, quint64 fileSize, int backups);

    log4cpp::Category &m_root;
    log4cpp::Category &m_main;
    log4cpp::FileAppender *m_logFileAppender = nullptr;
    log4cpp::FileAppender *m_mainFileAppender = nullptr;
    int m_appenders = 0;
    std::atomic<int> m_layoutFlags { 0 };
    std::atomic<int> m_level { Off };
    // The least severe log4cpp priority that any category lets through.
    std::atomic<int> m_threshold { 0 };
};

} // namespace common::logger::l4cpp
