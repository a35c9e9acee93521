#pragma once

#include <QtQml/qqml.h>

#include "composer/textinputhandler.h"

// Solvek.Composer: the handler that each message editor keeps in step with its text.
namespace Composer {

struct TextInputHandlerType
{
    Q_GADGET
    QML_FOREIGN(TextInputHandler)
    QML_NAMED_ELEMENT(TextInputHandler)
};

} // namespace Composer
