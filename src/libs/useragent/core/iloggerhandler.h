#pragma once

#include <QtCore/QString>

namespace KUA {

/// Receives the stack's trace lines, on the thread the stack logs from.
class ILoggerHandler
{
public:
    virtual void OnTraceMessage(int level, QString text) = 0;

protected:
    ~ILoggerHandler() = default;
};

} // namespace KUA
