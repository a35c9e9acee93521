#pragma once

#include <QtCore/QString>

#include <useragent/kuaexport.h>

namespace KUA {

/// Receives the stack's trace lines, on the thread the stack logs from.
class KUA_EXPORT ILoggerHandler
{
public:
    virtual void OnTraceMessage(int level, QString text) = 0;

protected:
    ~ILoggerHandler() = default;
};

} // namespace KUA
