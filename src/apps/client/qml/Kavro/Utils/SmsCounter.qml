import QtQuick

// Length of an SMS text in messages: 140 characters per message for plain ASCII, 70 as
// soon as one character lies outside it.
QtObject {
    property string text
    readonly property int maxLength: 280
    readonly property int messageLength: /[^\u0000-\u007f]/.test(text) ? 70 : 140
    readonly property int messageCount: Math.ceil(text.length / messageLength)
}
