import QtQuick
import Kavro.Theme
import Kavro.Utils

// "Characters: n/280", red once the text is too long for an SMS.
Hint {
    id: hint

    property string message
    readonly property int messageCount: counter.messageCount

    text: qsTr("Символов: %1/%2").arg(message.length).arg(counter.maxLength)
    color: message.length > counter.maxLength ? Theme.colors.accentNegative : Theme.colors.darkGrey

    SmsCounter {
        id: counter

        text: hint.message
    }
}
