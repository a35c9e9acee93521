#pragma once

#include "common/logger/logger.h"

namespace common::logger {

/// The logger in place when kscommon loads: writes through Qt's message output
/// once it has a level, and drops everything before (its level starts at -1).
class KSCOMMON_EXPORT Logger final : public ILogger
{
public:
    void Log(const IMessage *message) override;
    bool IsEnabled(const char *const *category, int level) const override;
    int Level() const override;
    void SetLevel(int level) override;
    bool SourceLocation() const override;
    void SetSourceLocation(bool on) override;
    bool Configure(int level, int appenders, int layoutFlags, const QString &format,
        const QString &defaultCategory, const QString &configFile, const QString &logFile,
        const QString &mainLogFile, quint64 fileSize, int backups) override;
    bool ConfigureFromFile(const QString &path) override;
    void Release() override;
    void EnableFileAppenders(bool enable) override;

private:
    int m_level = -1;
    int m_appenders = 0;
    int m_layoutFlags = 0;
};

} // namespace common::logger
