#pragma once

#include <QtQml/qqml.h>

#include "qmlapp/services/interactions.h"

// Solvek.Interactions: the gateway the pages place calls and open chats through.
namespace QmlApp {

struct InteractionsType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::QmlInteractionGateway)
    QML_NAMED_ELEMENT(Interactions)
};

} // namespace QmlApp
