#pragma once

#include <QtCore/QTimer>

#include "useragent/call/icall.h"

namespace KUA {

/// Waits while a disconnected call stays listed.
class KUA_EXPORT CCallTimer : public QTimer
{
    Q_OBJECT

public:
    CCallTimer(const ICallPtr &call, QObject *parent);
    ~CCallTimer() override;

    ICallPtr Call() const { return m_call; }

private:
    ICallPtr m_call;
};

} // namespace KUA
