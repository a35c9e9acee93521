pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme

// The selected contact's card: who it is, its numbers and what can be done with it.
Flickable {
    id: card

    property string identifier
    property string name
    property string initials
    property string avatarId
    property int status: 4
    property string statusDescription
    property string position
    property string department
    property string company
    property string internalNumber
    property var phoneNumbers: []
    property var sipNumbers: []
    property var emails: []
    property string account
    property bool chatAvailable: false
    property bool smsAvailable: false
    property bool favorite: false
    property bool muted: false
    // The row's type: employee 0, personal 1, directory 4.
    property int contactType: -1
    property bool editAvailable: false
    property bool deleteAvailable: false

    // The number a call or an SMS without a choice goes to.
    readonly property string firstNumber: internalNumber !== "" ? internalNumber
        : phoneNumbers.length > 0 ? phoneNumbers[0].number
        : sipNumbers.length > 0 ? sipNumbers[0] : ""
    readonly property bool isEmployee: contactType === 0
    readonly property string details: {
        let text = card.position
        if (card.department !== "")
            text += (text !== "" ? ", " : "") + card.department
        if (card.company !== "")
            text += (text !== "" ? ", " : "") + card.company
        return text
    }
    // Every number the card lists: the internal one, the phones, the SIP addresses.
    readonly property var numbers: {
        const listed = []
        if (card.internalNumber !== "")
            listed.push(card.internalNumber)
        for (let i = 0; i < card.phoneNumbers.length; ++i)
            listed.push(card.phoneNumbers[i].number)
        for (let j = 0; j < card.sipNumbers.length; ++j)
            listed.push(card.sipNumbers[j])
        return listed
    }

    signal call(string number)
    signal videoCall
    signal chat
    signal sms(string number)
    signal favoriteToggled(bool on)
    signal muteToggled(bool on)
    signal edit
    signal remove

    objectName: "contactCard"
    contentHeight: body.implicitHeight + 2 * Theme.largeSpacing
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    ColumnLayout {
        id: body

        x: Theme.largeSpacing
        y: Theme.largeSpacing
        width: card.width - 2 * Theme.largeSpacing
        spacing: Theme.spacing

        ChatAvatar {
            Layout.alignment: Qt.AlignHCenter
            avatarSize: Theme.scale(96)
            contactId: card.identifier
            avatarId: card.avatarId
            initials: card.initials
            status: card.status
            showStatus: true
        }

        Label {
            objectName: "cardName"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: card.name
            font: Theme.fonts.largeTitle
            color: Theme.colors.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            Accessible.name: text
        }

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            visible: text !== ""
            text: card.details
            font: Theme.fonts.smallText
            color: Theme.colors.secondaryText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            visible: card.statusDescription !== ""
            text: card.statusDescription
            font: Theme.fonts.verySmallText
            color: Theme.colors.darkGrey
            textFormat: Text.PlainText
        }

        Flow {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: body.width
            spacing: Theme.spacing

            Button {
                objectName: "cardCall"
                text: qsTr("Позвонить")
                enabled: card.firstNumber !== ""
                Accessible.name: text
                onClicked: card.call(card.firstNumber)
            }
            Button {
                objectName: "cardVideo"
                text: qsTr("Видеозвонок")
                visible: card.isEmployee && card.account !== ""
                Accessible.name: text
                onClicked: card.videoCall()
            }
            Button {
                objectName: "cardChat"
                text: qsTr("Написать")
                visible: card.chatAvailable && card.account !== ""
                Accessible.name: text
                onClicked: card.chat()
            }
            Button {
                objectName: "cardSms"
                text: qsTr("Отправить SMS")
                visible: card.smsAvailable && card.phoneNumbers.length > 0
                Accessible.name: text
                onClicked: card.sms(card.phoneNumbers[0].number)
            }
            Button {
                objectName: "cardFavorite"
                text: card.favorite ? qsTr("Удалить из избранного") : qsTr("Добавить в избранное")
                visible: card.contactType !== 4
                Accessible.name: text
                onClicked: card.favoriteToggled(!card.favorite)
            }
            Button {
                objectName: "cardMute"
                text: card.muted ? qsTr("Включить уведомления") : qsTr("Выключить уведомления")
                visible: card.chatAvailable && card.account !== ""
                Accessible.name: text
                onClicked: card.muteToggled(!card.muted)
            }
            Button {
                objectName: "cardEdit"
                text: qsTr("Редактировать карточку")
                visible: card.editAvailable
                Accessible.name: text
                onClicked: card.edit()
            }
            Button {
                objectName: "cardDelete"
                text: qsTr("Удалить из адресной книги")
                visible: card.deleteAvailable
                Accessible.name: text
                onClicked: card.remove()
            }
        }

        Repeater {
            model: card.numbers

            ItemDelegate {
                id: numberRow

                required property string modelData

                Layout.fillWidth: true
                objectName: "cardNumber_" + numberRow.modelData
                text: numberRow.modelData
                Accessible.name: numberRow.modelData
                onClicked: card.call(numberRow.modelData)
            }
        }

        Repeater {
            model: card.emails

            Label {
                required property var modelData

                Layout.fillWidth: true
                text: modelData.number
                font: Theme.fonts.text
                color: Theme.colors.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                Accessible.name: text
            }
        }
    }
}
