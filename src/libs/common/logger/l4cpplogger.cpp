#include "common/logger/l4cpplogger.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <log4cpp/BasicLayout.hh>
#include <log4cpp/Category.hh>
#include <log4cpp/Configurator.hh>
#include <log4cpp/FileAppender.hh>
#include <log4cpp/OstreamAppender.hh>
#include <log4cpp/PatternLayout.hh>
#include <log4cpp/PropertyConfigurator.hh>
#include <log4cpp/RollingFileAppender.hh>
#include <log4cpp/SimpleLayout.hh>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "common/logger/debuggerappender.h"
#include "common/logger/logger_p.h"

namespace common::logger {

ILogger *GetLog4cpp()
{
    // Made once, safely against concurrent first calls; destroyed at process exit.
    static l4cpp::Logger logger;
    return &logger;
}

namespace l4cpp {

namespace {

const char DefaultPattern[] = "%d{%Y.%m.%d %H:%M:%S.%l} %6p [%5t] %c: %m%n";
// Logs name the user's contacts and numbers: nobody else may read them.
constexpr mode_t FileMode = 0600;

// A file an older version made readable to others, or one made before the mode applied.
void keepPrivate(const QString &path)
{
    if (!path.isEmpty() && QFileInfo(path).isFile())
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

log4cpp::Priority::Value priorityOf(int level)
{
    if (level >= Fatal && level < Debug)
        return log4cpp::Priority::Value(level * 100);
    return log4cpp::Priority::DEBUG;
}

// Null keeps the appender's own default layout.
log4cpp::Layout *makeLayout(int layoutFlags, const std::string &format)
{
    if (layoutFlags & Logger::UsePatternLayout) {
        auto layout = std::make_unique<log4cpp::PatternLayout>();
        try {
            layout->setConversionPattern(format.empty() ? DefaultPattern : format);
        } catch (const std::exception &) {
            // A broken pattern from the user's configuration must not stop the program.
            layout->setConversionPattern(DefaultPattern);
        }
        return layout.release();
    }
    if (layoutFlags & Logger::UseBasicLayout)
        return new log4cpp::BasicLayout;
    if (layoutFlags & Logger::UseSimpleLayout)
        return new log4cpp::SimpleLayout;
    return nullptr;
}

void giveLayout(log4cpp::Appender &appender, int layoutFlags, const std::string &format)
{
    if (log4cpp::Layout *layout = makeLayout(layoutFlags, format))
        appender.setLayout(layout);
}

bool isAttached(log4cpp::Category &category, log4cpp::Appender *appender)
{
    return category.getAllAppenders().count(appender) != 0;
}

bool isAttachedAnywhere(log4cpp::Appender *appender)
{
    const std::unique_ptr<std::vector<log4cpp::Category *>> categories(
        log4cpp::Category::getCurrentCategories());
    for (log4cpp::Category *category : *categories) {
        if (isAttached(*category, appender))
            return true;
    }
    return false;
}

// The appender names a property file defines, read the way log4cpp reads its keys
// ("appender.<name>", optionally behind "log4cpp." or "log4j.").
std::set<std::string> appenderNames(const std::string &path)
{
    std::set<std::string> names;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        line.erase(std::min(line.find('#'), line.size()));
        const std::string::size_type equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        std::string key = line.substr(0, equals);
        const std::string::size_type dot = key.find('.');
        const std::string first = key.substr(0, dot);
        if (dot != std::string::npos && (first == "log4cpp" || first == "log4j"))
            key.erase(0, dot + 1);
        static const std::string prefix = "appender.";
        if (key.compare(0, prefix.size(), prefix) == 0) {
            const std::string rest = key.substr(prefix.size());
            names.insert(rest.substr(0, rest.find('.')));
        }
    }
    return names;
}

} // namespace

Logger::Logger()
    : m_root(log4cpp::Category::getRoot())
    , m_main(log4cpp::Category::getInstance("main"))
{
    detail::installMessageHandler();
    updateThreshold();
}

Logger::~Logger()
{
    detail::restorePreviousMessageHandler();
    // Records from later exit-time code must not reach a destroyed logger.
    if (GetLogger() == this)
        SetLogger(nullptr);
    removeOutputs();
}

void Logger::Log(const IMessage *message)
{
    try {
        const char *const *categoryVariable = message->Category();
        log4cpp::Category &category = categoryVariable && *categoryVariable
            ? log4cpp::Category::getInstance(*categoryVariable)
            : m_root;
        const log4cpp::Priority::Value priority = priorityOf(message->Level());
        if (!category.isPriorityEnabled(priority))
            return;
        std::string text = message->Text()->toStdString();
        const int flags = m_layoutFlags.load(std::memory_order_relaxed);
        if (flags & SourcePosition)
            text += SourceLocationSuffix(message, flags).toStdString();
        category.log(priority, text);
    } catch (...) {
        // Logging never fails the code that logs; the record is lost.
    }
}

bool Logger::IsEnabled(const char *const *, int level) const
{
    return priorityOf(level) <= m_threshold.load(std::memory_order_relaxed);
}

void Logger::updateThreshold()
{
    // A category's priority is its own or, unset, its parent's: the largest value among
    // the categories there are bounds every category made later too.
    int threshold = log4cpp::Priority::NOTSET;
    try {
        const std::unique_ptr<std::vector<log4cpp::Category *>> categories(
            log4cpp::Category::getCurrentCategories());
        threshold = 0;
        for (const log4cpp::Category *category : *categories)
            threshold = std::max(threshold, int(category->getChainedPriority()));
    } catch (...) {
        threshold = log4cpp::Priority::NOTSET; // unsure: every record is built
    }
    m_threshold.store(threshold, std::memory_order_relaxed);
}

int Logger::Level() const
{
    return m_level.load(std::memory_order_relaxed);
}

void Logger::SetLevel(int level)
{
    const log4cpp::Priority::Value priority = priorityOf(level);
    m_level.store(int(priority / 100), std::memory_order_relaxed);
    try {
        m_root.setPriority(priority);
        m_main.setPriority(priority);
    } catch (...) {
    }
    updateThreshold();
}

bool Logger::SourceLocation() const
{
    return m_layoutFlags.load(std::memory_order_relaxed) & SourcePosition;
}

void Logger::SetSourceLocation(bool on)
{
    if (on)
        m_layoutFlags.fetch_or(SourcePosition, std::memory_order_relaxed);
    else
        m_layoutFlags.fetch_and(~SourcePosition, std::memory_order_relaxed);
}

bool Logger::Configure(int level, int appenders, int layoutFlags, const QString &format,
    const QString &defaultCategory, const QString &configFile, const QString &logFile,
    const QString &mainLogFile, quint64 fileSize, int backups)
{
    m_appenders = appenders;
    m_layoutFlags.store(layoutFlags, std::memory_order_relaxed);
    detail::setDefaultCategoryName(defaultCategory);

    removeOutputs();
    if (ConfigureFromFile(configFile))
        return true;
    // A property file that failed half-way may have replaced some outputs already.
    removeOutputs();

    // Sets the threshold for the categories removeOutputs reset.
    SetLevel(level);
    const std::string pattern = format.toStdString();
    addConsoleOutputs(appenders, layoutFlags, pattern);
    addFileOutputs(appenders, layoutFlags, pattern, logFile, mainLogFile, fileSize, backups);
    return true;
}

void Logger::addConsoleOutputs(int appenders, int layoutFlags, const std::string &format)
{
    try {
        if (appenders & Console) {
            auto console = std::make_unique<log4cpp::OstreamAppender>("console", &std::cout);
            giveLayout(*console, layoutFlags, format);
            m_root.addAppender(console.release());
        }
        if (appenders & DebuggerOutput) {
            auto debugger = std::make_unique<DebuggerAppender>("win32debug");
            giveLayout(*debugger, layoutFlags, format);
            m_root.addAppender(debugger.release());
        }
    } catch (...) {
    }
}

void Logger::addFileOutputs(int appenders, int layoutFlags, const std::string &format,
    const QString &logFile, const QString &mainLogFile, quint64 fileSize, int backups)
{
    // A negative count would make log4cpp walk four billion backup names at each roll-over.
    const unsigned int backupCount = backups > 0 ? unsigned(backups) : 0;
    try {
        if (!logFile.isEmpty()) {
            const std::string path = logFile.toLocal8Bit().toStdString();
            std::unique_ptr<log4cpp::FileAppender> file;
            if (appenders & RollingFile)
                file = std::make_unique<log4cpp::RollingFileAppender>(
                    "rollingfile", path, size_t(fileSize), backupCount, true, FileMode);
            else if (appenders & PlainFile)
                file = std::make_unique<log4cpp::FileAppender>("file", path, true, FileMode);
            if (file) {
                giveLayout(*file, layoutFlags, format);
                m_root.addAppender(*file);
            }
            m_logFileAppender = file.release();
        }
    } catch (...) {
    }
    keepPrivate(logFile);
    try {
        if (!mainLogFile.isEmpty()) {
            auto file = std::make_unique<log4cpp::RollingFileAppender>("rollingfile_short",
                mainLogFile.toLocal8Bit().toStdString(), size_t(fileSize), 1, true, FileMode);
            giveLayout(*file, layoutFlags, format);
            m_main.addAppender(*file);
            m_mainFileAppender = file.release();
        }
    } catch (...) {
    }
    keepPrivate(mainLogFile);
}

// Takes every output off every category and deletes them: those the categories own
// go with removeAllAppenders, the file appenders are ours, and what a property file
// made belongs to nobody.
void Logger::removeOutputs()
{
    try {
        const std::unique_ptr<std::vector<log4cpp::Category *>> categories(
            log4cpp::Category::getCurrentCategories());
        std::set<log4cpp::Appender *> owned;
        std::set<log4cpp::Appender *> unowned;
        for (log4cpp::Category *category : *categories) {
            for (log4cpp::Appender *appender : category->getAllAppenders())
                (category->ownsAppender(appender) ? owned : unowned).insert(appender);
        }
        for (log4cpp::Category *category : *categories) {
            category->removeAllAppenders();
            category->setAdditivity(true);
            if (category != &m_root)
                category->setPriority(log4cpp::Priority::NOTSET);
        }
        unowned.erase(m_logFileAppender);
        unowned.erase(m_mainFileAppender);
        for (log4cpp::Appender *appender : unowned) {
            if (!owned.count(appender))
                delete appender;
        }
    } catch (...) {
    }
    delete m_logFileAppender;
    delete m_mainFileAppender;
    m_logFileAppender = nullptr;
    m_mainFileAppender = nullptr;
}

bool Logger::ConfigureFromFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const std::string file = path.toLocal8Bit().toStdString();
    // log4cpp makes every appender of the file before it fails on a later line, and
    // leaves those it did not attach open and unowned; note what existed before.
    std::map<std::string, log4cpp::Appender *> before;
    for (const std::string &name : appenderNames(file))
        before[name] = log4cpp::Appender::getAppender(name);
    try {
        log4cpp::PropertyConfigurator::configure(file);
        updateThreshold();
        return true;
    } catch (...) {
    }
    try {
        for (const auto &[name, previous] : before) {
            log4cpp::Appender *made = log4cpp::Appender::getAppender(name);
            if (made && made != previous && !isAttachedAnywhere(made))
                delete made;
        }
    } catch (...) {
    }
    // It may have set priorities before it failed.
    updateThreshold();
    return false;
}

void Logger::Release()
{
    // Static storage (GetLog4cpp): nothing to delete.
}

void Logger::EnableFileAppenders(bool enable)
{
    if (!m_logFileAppender)
        return;
    const std::pair<log4cpp::Category *, log4cpp::FileAppender *> files[] = {
        { &m_root, m_logFileAppender },
        { &m_main, m_mainFileAppender },
    };
    for (const auto &[category, appender] : files) {
        if (!appender)
            continue;
        try {
            if (enable && !isAttached(*category, appender)) {
                appender->reopen();
                category->addAppender(*appender);
            } else if (!enable && isAttached(*category, appender)) {
                category->removeAppender(appender);
                appender->close();
            }
        } catch (...) {
        }
    }
}

} // namespace l4cpp

} // namespace common::logger
