#pragma once

#include <QtCore/QIODevice>
#include <QtCore/QString>
#include <QtCore/QTextStream>

#include "common/kscommon_export.h"

namespace common::logger {

enum Level : int {
    Fatal = 0,
    Alert = 1,
    Critical = 2,
    Error = 3,
    Warning = 4,
    Notice = 5,
    Info = 6,
    Debug = 7,
    // Records at this level or above are never handed to a logger.
    Off = 8,
};

/// One log record as the loggers see it.
class KSCOMMON_EXPORT IMessage
{
public:
    virtual int Level() const = 0;
    /// Address of the module's category variable, or null.
    virtual const char *const *Category() const = 0;
    virtual const QString *Text() const = 0;
    virtual int Line() const = 0;
    virtual const char *File() const = 0;
    virtual const char *Function() const = 0;

protected:
    ~IMessage() = default;
};

class KSCOMMON_EXPORT ILogger
{
public:
    virtual void Log(const IMessage *message) = 0;
    /// False when Log would drop every record of the category at the level, so that the
    /// record need not be built. Loggers that filter only in Log keep this default.
    virtual bool IsEnabled(const char *const *category, int level) const
    {
        Q_UNUSED(category)
        Q_UNUSED(level)
        return true;
    }
    virtual int Level() const = 0;
    virtual void SetLevel(int level) = 0;
    virtual bool SourceLocation() const = 0;
    virtual void SetSourceLocation(bool on) = 0;
    virtual bool Configure(int level, int appenders, int layoutFlags, const QString &format,
        const QString &defaultCategory, const QString &configFile, const QString &logFile,
        const QString &mainLogFile, quint64 fileSize, int backups) = 0;
    virtual bool ConfigureFromFile(const QString &path) = 0;
    virtual void Release() = 0;
    virtual void EnableFileAppenders(bool enable) = 0;
    virtual ~ILogger() = default;
};

/// The process-wide logger; the default one drops everything until given a level.
KSCOMMON_EXPORT ILogger *GetLogger();
/// Installs a process-wide logger and returns the previous one; ownership stays put.
KSCOMMON_EXPORT ILogger *SetLogger(ILogger *logger);
/// Whether the QLoggingCategory of the name lets records at the level through, so that
/// QT_LOGGING_RULES (e.g. "qmlapp.*.debug=false") switches the logger's categories too.
KSCOMMON_EXPORT bool CategoryEnabled(const char *name, int level);
/// The process-wide logger when it may take a record of the category at the level (below
/// Off); null otherwise, so the log macros build no record nobody would write.
inline ILogger *LoggerFor(const char *const *category, int level)
{
    ILogger *logger = level < Off ? GetLogger() : nullptr;
    if (!logger || !logger->IsEnabled(category, level))
        return nullptr;
    return !category || !*category || CategoryEnabled(*category, level) ? logger : nullptr;
}
/// The log4cpp-backed logger (made on first call, lives until the process ends);
/// programs install it with SetLogger and configure it once at start.
KSCOMMON_EXPORT ILogger *GetLog4cpp();

/// Suffix " (file: path(line))" that both loggers append when source positions are on.
KSCOMMON_EXPORT QString SourceLocationSuffix(const IMessage *message, int layoutFlags);

/// A log record: text is streamed in, and the record hands itself to the logger
/// it was built with when it is destroyed at the end of the statement.
class KSCOMMON_EXPORT Message final : public IMessage
{
public:
    // The string is a base so that it exists before the stream is opened on it.
    struct StreamText
    {
        QString m_text;
    };
    class Stream : private StreamText, public QTextStream
    {
    public:
        Stream()
            : QTextStream(&m_text, QIODevice::ReadWrite)
        {
        }
        const QString *text() const { return &m_text; }
    };

    Message(ILogger *logger, const char *const *category, int level, const char *file,
        const char *function, int line)
        : m_logger(logger)
        , m_category(category)
        , m_level(level)
        , m_file(file)
        , m_function(function)
        , m_line(line)
    {
    }
    ~Message()
    {
        if (m_level < Off && m_logger)
            m_logger->Log(this);
    }
    Message(const Message &) = delete;
    Message &operator=(const Message &) = delete;

    QTextStream &stream() { return m_stream; }

    int Level() const override { return m_level; }
    const char *const *Category() const override { return m_category; }
    const QString *Text() const override { return m_stream.text(); }
    int Line() const override { return m_line; }
    const char *File() const override { return m_file; }
    const char *Function() const override { return m_function; }

private:
    Stream m_stream;
    ILogger *m_logger;
    const char *const *m_category;
    int m_level;
    const char *m_file;
    const char *m_function;
    int m_line;
};

} // namespace common::logger

// Every translation unit that includes this header has the category "main".
namespace {
[[maybe_unused]] const char *ks_logMainCategory = "main";
}

// A unity build defines KS_UNITY_ID as a name of its own for each source it batches, so that
// the sources sharing a translation unit each keep their own category.
#ifndef KS_UNITY_ID
#define KS_UNITY_ID ks_thisSource
#endif

/// Declares the module's own category for one source file, e.g.
/// KS_LOG_CATEGORY("http.request");
#define KS_LOG_CATEGORY(name)                                                                      \
    namespace {                                                                                    \
    namespace KS_UNITY_ID {                                                                        \
    [[maybe_unused]] const char *ks_sourceLogCategory = name;                                      \
    }                                                                                              \
    }

/// The category KS_LOG_CATEGORY declared for the source being compiled.
#define ks_logCategory KS_UNITY_ID::ks_sourceLogCategory

/// A record of the category at the level, streamed into; the level is checked first, so
/// nothing of a record no logger would take is built (nor its operands evaluated).
#define KS_LOG_TO(categoryVariable, level)                                                         \
    for (::common::logger::ILogger *ks_logTarget =                                                 \
             ::common::logger::LoggerFor(&(categoryVariable), (level));                            \
         ks_logTarget; ks_logTarget = nullptr)                                                     \
    ::common::logger::Message(                                                                     \
        ks_logTarget, &(categoryVariable), (level), __FILE__, Q_FUNC_INFO, __LINE__)               \
        .stream()

// Module category (needs KS_LOG_CATEGORY in the source file).
#define LOG_FATAL() KS_LOG_TO(ks_logCategory, ::common::logger::Fatal)
#define LOG_ALERT() KS_LOG_TO(ks_logCategory, ::common::logger::Alert)
#define LOG_CRIT() KS_LOG_TO(ks_logCategory, ::common::logger::Critical)
#define LOG_ERROR() KS_LOG_TO(ks_logCategory, ::common::logger::Error)
#define LOG_WARN() KS_LOG_TO(ks_logCategory, ::common::logger::Warning)
#define LOG_NOTICE() KS_LOG_TO(ks_logCategory, ::common::logger::Notice)
#define LOG_INFO() KS_LOG_TO(ks_logCategory, ::common::logger::Info)
#define LOG_DEBUG() KS_LOG_TO(ks_logCategory, ::common::logger::Debug)

// The category "main".
#define LOGM_ERROR() KS_LOG_TO(ks_logMainCategory, ::common::logger::Error)
#define LOGM_WARN() KS_LOG_TO(ks_logMainCategory, ::common::logger::Warning)
#define LOGM_NOTICE() KS_LOG_TO(ks_logMainCategory, ::common::logger::Notice)
#define LOGM_INFO() KS_LOG_TO(ks_logMainCategory, ::common::logger::Info)
#define LOGM_DEBUG() KS_LOG_TO(ks_logMainCategory, ::common::logger::Debug)
