#pragma once

#include <QtQml/qqml.h>

#include "settings/profilesettings/profilesettings.h"
#include "ui/emojihandler.h"

// Solvek.Conversations: what the message editors create.
namespace QmlApp {

struct EmojiHandlerType
{
    Q_GADGET
    QML_FOREIGN(EmojiHandler)
    QML_NAMED_ELEMENT(EmojiHandler)
};

} // namespace QmlApp
