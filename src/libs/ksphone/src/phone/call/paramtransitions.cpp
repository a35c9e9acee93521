#include "phone/call/paramtransitions.h"

#include <QtStateMachine/QStateMachine>

namespace ks::phone {

namespace {
QVariant FirstArgument(QEvent *event)
{
    const QVariantList arguments = static_cast<QStateMachine::SignalEvent *>(event)->arguments();
    return arguments.isEmpty() ? QVariant() : arguments.constFirst();
}
} // namespace

void IntParamSignalTransition::onTransition(QEvent *event)
{
    QSignalTransition::onTransition(event);
    emit triggered(FirstArgument(event).toInt());
}

void StringParamSignalTransition::onTransition(QEvent *event)
{
    QSignalTransition::onTransition(event);
    emit triggered(FirstArgument(event).toString());
}

void CallParamSignalTransition::onTransition(QEvent *event)
{
    QSignalTransition::onTransition(event);
    emit triggered(FirstArgument(event).value<ICallPtr>());
}

void RecordParamSignalTransition::onTransition(QEvent *event)
{
    QSignalTransition::onTransition(event);
    emit triggered(FirstArgument(event).value<QSharedPointer<KUA::ICallRecordInfo>>());
}

} // namespace ks::phone
