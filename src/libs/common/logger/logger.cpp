#include "common/logger/logger.h"

#include <QtCore/QDateTime>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMutex>

#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string_view>
#include <unordered_map>

#include "common/logger/defaultlogger.h"
#include "common/logger/logger_p.h"

namespace common::logger {

namespace {

ILogger *g_logger = nullptr;
std::once_flag g_loggerOnce;

QString &defaultCategoryStorage()
{
    static QString name;
    return name;
}

// One QLoggingCategory per name the logger meets, kept for the process's life (records
// logged at exit still find theirs). The lock guards only the table: a category is made
// outside it, since Qt runs the category filters while it registers one.
class QtCategories
{
public:
    static QtCategories &instance()
    {
        static QtCategories *const categories = new QtCategories;
        return *categories;
    }

    const QLoggingCategory &get(const char *name)
    {
        const std::string_view key(name);
        {
            std::shared_lock lock(m_lock);
            const auto found = m_categories.find(key);
            if (found != m_categories.end())
                return found->second->category;
        }
        auto made = std::make_unique<Named>(name);
        std::unique_lock lock(m_lock);
        // Another thread may have made the same name meanwhile: the first one stays.
        auto &slot = m_categories[std::string_view(made->name.constData(), made->name.size())];
        if (!slot)
            slot = made.release();
        return slot->category;
    }

private:
    struct Named
    {
        explicit Named(const char *categoryName)
            : name(categoryName)
            , category(name.constData())
        {
        }
        // QLoggingCategory keeps the pointer it is given.
        const QByteArray name;
        QLoggingCategory category;
    };

    std::shared_mutex m_lock;
    std::unordered_map<std::string_view, Named *> m_categories;
};

QtMsgType qtTypeOf(int level)
{
    switch (level) {
    case Warning:
        return QtWarningMsg;
    case Notice:
    case Info:
        return QtInfoMsg;
    case Fatal:
    case Alert:
    case Critical:
    case Error:
        return QtCriticalMsg;
    default:
        return QtDebugMsg;
    }
}

QtMessageHandler g_previousHandler = nullptr;
bool g_handlerInstalled = false;

// Set while the default logger writes through Qt's output, so that its own
// messages go to the earlier handler instead of coming back to the logger.
thread_local bool t_writingQtMessage = false;

// Qt aborts the process once the handler returns from a fatal message: the message must be
// out by then, whatever the logger takes (nothing, before it is configured) and however its
// outputs buffer. Written to the unbuffered standard error in one call.
void writeFatal(const QMessageLogContext &context, const QString &text)
{
    QByteArray line = "FATAL";
    if (context.category && qstrcmp(context.category, "default") != 0)
        line += QByteArray(" ") + context.category;
    line += ": " + text.toUtf8();
    if (context.file)
        line +=
            " (file: " + QByteArray(context.file) + '(' + QByteArray::number(context.line) + "))";
    line += '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}

void forwardMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (t_writingQtMessage) {
        if (g_previousHandler)
            g_previousHandler(type, context, text);
        return;
    }

    int level = Debug;
    switch (type) {
    case QtDebugMsg:
    case QtInfoMsg:
        level = Debug;
        break;
    case QtWarningMsg:
        level = Warning;
        break;
    case QtCriticalMsg:
        level = Error;
        break;
    case QtFatalMsg:
        level = Critical;
        break;
    }

    // Qt's own messages go under the default category; a named category of our own layers
    // (which log through Qt) keeps its name. The category variable must outlive the
    // record; a local one does.
    const char *named = context.category;
    const bool ownCategory =
        named && qstrcmp(named, "default") != 0 && qstrncmp(named, "qt.", 3) != 0;
    const QByteArray categoryName =
        ownCategory ? QByteArray(named) : detail::defaultCategoryName().toUtf8();
    const char *category = categoryName.constData();
    // Qt has applied its logging rules to the message already.
    ILogger *logger = GetLogger();
    if (!logger || !logger->IsEnabled(&category, level))
        return;
    Message record(logger, &category, level, context.file, context.function, context.line);
    record.stream() << text;
}

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        forwardMessage(type, context, text);
        return;
    }
    writeFatal(context, text);
    forwardMessage(type, context, text);
    // What the loggers' console output holds back goes out before the abort too.
    std::cout.flush();
    std::fflush(stdout);
}

struct HandlerInstaller
{
    HandlerInstaller() { detail::installMessageHandler(); }
};
const HandlerInstaller g_installer;

} // namespace

ILogger *GetLogger()
{
    std::call_once(g_loggerOnce, [] {
        static Logger defaultLogger;
        if (!g_logger)
            g_logger = &defaultLogger;
    });
    return g_logger;
}

bool CategoryEnabled(const char *name, int level)
{
    return QtCategories::instance().get(name).isEnabled(qtTypeOf(level));
}

ILogger *SetLogger(ILogger *logger)
{
    ILogger *previous = GetLogger();
    g_logger = logger;
    return previous;
}

QString SourceLocationSuffix(const IMessage *message, int layoutFlags)
{
    if (!message->File())
        return {};
    QString suffix = QStringLiteral(" (");
    if ((layoutFlags & 2) && message->Function())
        suffix += QString::fromUtf8(message->Function()) + QStringLiteral(": ");
    suffix += QStringLiteral("file: ") + QString::fromUtf8(message->File()) + QLatin1Char('(') +
        QString::number(message->Line()) + QStringLiteral("))");
    return suffix;
}

void Logger::Log(const IMessage *message)
{
    if (m_level < message->Level())
        return;

    const QString suffix =
        SourceLocation() ? SourceLocationSuffix(message, m_layoutFlags) : QString();
    const char *const *categoryVariable = message->Category();
    const QByteArray categoryName =
        categoryVariable && *categoryVariable ? QByteArray(*categoryVariable) : QByteArray();

    const QString stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd HH:mm:ss.zzz:"));
    const QByteArray text = message->Text()->toUtf8();
    const QByteArray tail = suffix.toUtf8();

    const bool wasWriting = t_writingQtMessage;
    t_writingQtMessage = true;
    {
        const QMessageLogger logger(message->File(), message->Line(), message->Function(),
            categoryName.isEmpty() ? "default" : categoryName.constData());
        QDebug out = [&] {
            switch (qtTypeOf(message->Level())) {
            case QtWarningMsg:
                return logger.warning();
            case QtInfoMsg:
                return logger.info();
            case QtCriticalMsg:
                return logger.critical();
            default:
                return logger.debug();
            }
        }();
        out.noquote() << stamp << text.constData();
        // Without a suffix, nothing follows the text, not even Qt's separating space.
        if (!tail.isEmpty())
            out << tail.constData();
    }
    t_writingQtMessage = wasWriting;
}

bool Logger::IsEnabled(const char *const *, int level) const
{
    return level <= m_level;
}

int Logger::Level() const
{
    return m_level >= Fatal && m_level <= Debug ? m_level : Off;
}

void Logger::SetLevel(int level)
{
    m_level = level;
}

bool Logger::SourceLocation() const
{
    return m_layoutFlags & 1;
}

void Logger::SetSourceLocation(bool on)
{
    m_layoutFlags = on ? (m_layoutFlags | 1) : (m_layoutFlags & ~1);
}

bool Logger::Configure(int level, int appenders, int layoutFlags, const QString &, const QString &,
    const QString &configFile, const QString &, const QString &, quint64, int)
{
    m_appenders = appenders;
    m_layoutFlags = layoutFlags;
    if (!ConfigureFromFile(configFile))
        SetLevel(level);
    return true;
}

bool Logger::ConfigureFromFile(const QString &)
{
    return false;
}

void Logger::Release()
{
    // Static storage: nothing to delete.
}

void Logger::EnableFileAppenders(bool) { }

namespace detail {

QString defaultCategoryName()
{
    return defaultCategoryStorage();
}

void setDefaultCategoryName(const QString &name)
{
    defaultCategoryStorage() = name;
}

QtMessageHandler qtMessageHandler()
{
    return messageHandler;
}

void installMessageHandler()
{
    if (g_handlerInstalled)
        return;
    g_previousHandler = qInstallMessageHandler(messageHandler);
    g_handlerInstalled = true;
}

void restorePreviousMessageHandler()
{
    if (!g_handlerInstalled)
        return;
    qInstallMessageHandler(g_previousHandler);
    g_handlerInstalled = false;
}

} // namespace detail

} // namespace common::logger
