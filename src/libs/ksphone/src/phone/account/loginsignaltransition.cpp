#include "phone/account/loginsignaltransition.h"

#include <QtStateMachine/QStateMachine>

namespace ks::phone::account {

void LoginSignalTransition::onTransition(QEvent *event)
{
    QSignalTransition::onTransition(event);
    const auto *signal = static_cast<QStateMachine::SignalEvent *>(event);
    const QVariantList arguments = signal->arguments();
    if (arguments.size() >= 2)
        emit login(arguments.at(0).toString(), arguments.at(1).toString());
}

} // namespace ks::phone::account
