pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// A poll in a message: the question, one button per option with its share of the votes,
// and the number of votes.
ColumnLayout {
    id: root

    property string messageId
    property string title
    property var options: []
    property int voted: 0
    property bool hasMyVote: false

    signal vote(int option)

    spacing: Theme.smallSpacing

    Text {
        Layout.fillWidth: true
        text: root.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.fonts.smallMediumText
        color: Theme.colors.text
    }

    Repeater {
        model: root.options

        delegate: Button {
            id: option

            required property var modelData

            Layout.fillWidth: true
            objectName: "pollOption_" + root.messageId + "_" + option.modelData.index
            text: root.hasMyVote ? option.modelData.text + " — " + option.modelData.percent + "%"
                                 : option.modelData.text
            highlighted: option.modelData.mine
            enabled: !root.hasMyVote
            Accessible.name: option.text
            onClicked: root.vote(option.modelData.index)
        }
    }

    Text {
        objectName: "pollVotes_" + root.messageId
        text: qsTr("Голосов: %1").arg(root.voted)
        color: Theme.colors.secondaryText
        font: Theme.fonts.smallText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
