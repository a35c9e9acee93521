#pragma once

#include <QtCore/QSharedPointer>
#include <QtStateMachine/QSignalTransition>

#include "phone/call/icall.h"
#include "useragent/callinfo/icallrecordinfo.h"

// Targetless transitions that hand the first argument of their signal to a handler while
// their source state is active.
namespace ks::phone {

class IntParamSignalTransition final : public QSignalTransition
{
    Q_OBJECT

public:
    using QSignalTransition::QSignalTransition;

signals:
    void triggered(int value);

protected:
    void onTransition(QEvent *event) override;
};

class StringParamSignalTransition final : public QSignalTransition
{
    Q_OBJECT

public:
    using QSignalTransition::QSignalTransition;

signals:
    void triggered(QString value);

protected:
    void onTransition(QEvent *event) override;
};

class CallParamSignalTransition final : public QSignalTransition
{
    Q_OBJECT

public:
    using QSignalTransition::QSignalTransition;

signals:
    void triggered(ks::phone::ICallPtr value);

protected:
    void onTransition(QEvent *event) override;
};

class RecordParamSignalTransition final : public QSignalTransition
{
    Q_OBJECT

public:
    using QSignalTransition::QSignalTransition;

signals:
    void triggered(QSharedPointer<KUA::ICallRecordInfo> value);

protected:
    void onTransition(QEvent *event) override;
};

} // namespace ks::phone
