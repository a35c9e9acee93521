#pragma once

#include <QtQml/qqml.h>

#include "settings/profilesettings/profilesettings.h"
#include "textinput/linkpreviewdocument.h"
#include "textinput/textinputhandler.h"
#include "ui/emojihandler.h"

// Solvek.Conversations: what the message editors create.
namespace QmlApp {

struct EmojiHandlerType
{
    Q_GADGET
    QML_FOREIGN(EmojiHandler)
    QML_NAMED_ELEMENT(EmojiHandler)
};

struct LinkPreviewDocumentType
{
    Q_GADGET
    QML_FOREIGN(LinkPreviewDocument)
    QML_NAMED_ELEMENT(LinkPreviewDocument)
};

struct TextInputHandlerType
{
    Q_GADGET
    QML_FOREIGN(TextInputHandler)
    QML_NAMED_ELEMENT(TextInputHandler)
};

} // namespace QmlApp
