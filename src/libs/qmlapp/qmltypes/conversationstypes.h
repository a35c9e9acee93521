/*
 * Gives QML names to the emoji handler, the fax sender and the SendFax enums, all declared
 * elsewhere.
 */
#pragma once

#include <QtQml/qqml.h>

#include "services/faxsender.h"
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

struct FaxSenderType
{
    Q_GADGET
    QML_FOREIGN(FaxSender)
    QML_NAMED_ELEMENT(FaxSender)
};

namespace SendFaxForeign {
// A namespace cannot be a gadget, so its enums are exposed through Q_NAMESPACE instead.
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(SendFax)
QML_NAMED_ELEMENT(SendFax)
} // namespace SendFaxForeign

} // namespace QmlApp
