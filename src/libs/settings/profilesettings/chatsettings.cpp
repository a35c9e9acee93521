/*
 * Reads and writes the chat options by key through SettingsSection, passing a default with each
 * regular read. The notice and preview switches default to on. The send key is kept as text and is
 * checked only when it is read as a key sequence.
 */
#include "settings/profilesettings/chatsettings.h"

namespace {

const QString kSendKey = QStringLiteral("SendKey");
const QString kChannelNotice = QStringLiteral("ChannelNotice");
const QString kGroupNotice = QStringLiteral("GroupNotice");
const QString kPrivateNotice = QStringLiteral("PrivateNotice");
const QString kWebPagePreview = QStringLiteral("WebPagePreview");

// In Qt's portable text "Enter" is the keypad key, Qt::Key_Enter; the main key is spelled
// "Return".
const QString kDefaultSendKey = QStringLiteral("Enter");

// The keypad Enter key alone, or with Control: the only keys that may send a message.
const QKeySequence kEnter(Qt::Key_Enter);
const QKeySequence kCtrlEnter(Qt::CTRL | Qt::Key_Enter);

} // namespace

ChatSettings::ChatSettings(QObject *parent)
    : SettingsSection(parent)
{
}

QString ChatSettings::sendKey() const
{
    return value(kSendKey, kDefaultSendKey).toString();
}

QKeySequence ChatSettings::sendKeySequence(bool changed) const
{
    const QString text = changed ? propertyValue(kSendKey).toString() : sendKey();
    const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
    // "Ctrl+Enter" passes, while "Ctrl+Return", "Shift+Enter" and empty text all end in plain
    // Enter.
    if (!sequence.isEmpty() && (sequence == kEnter || sequence == kCtrlEnter))
        return sequence;
    return kEnter;
}

bool ChatSettings::channelNotice() const
{
    return value(kChannelNotice, true).toBool();
}

bool ChatSettings::groupNotice() const
{
    return value(kGroupNotice, true).toBool();
}

bool ChatSettings::privateNotice() const
{
    return value(kPrivateNotice, true).toBool();
}

bool ChatSettings::webPagePreview() const
{
    return value(kWebPagePreview, true).toBool();
}

void ChatSettings::setSendKey(const QString &sendKey)
{
    // The text is stored as given; sendKeySequence() filters it on reading.
    setValue(kSendKey, sendKey);
}

void ChatSettings::setSendKey(const QKeySequence &sequence)
{
    // This must stay the format that sendKeySequence() parses; native text varies with platform
    // and language.
    setValue(kSendKey, sequence.toString(QKeySequence::PortableText));
}

void ChatSettings::setChannelNotice(bool on)
{
    setValue(kChannelNotice, on);
}

void ChatSettings::setGroupNotice(bool on)
{
    setValue(kGroupNotice, on);
}

void ChatSettings::setPrivateNotice(bool on)
{
    setValue(kPrivateNotice, on);
}

void ChatSettings::setWebPagePreview(bool on)
{
    setValue(kWebPagePreview, on);
}
