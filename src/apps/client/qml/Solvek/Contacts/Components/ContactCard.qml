pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Kavro.Utils
import Solvek.Chat.Components
import Solvek.Conferences

// The selected contact's card: who it is, what can be done with it, its numbers and the
// recent calls with it. It only shows what the page copies from the list's row and reports
// what the user asks for.
ScrollView {
    id: card

    property string avatarId
    property string initials
    property string contactId
    property int status: Utils.Undefined
    property string name
    property string company
    property string position
    property string department
    property bool talking: false
    property bool muted: false
    property bool hasConversation: false
    property string account
    // settings::AddressBookContactType: employee 0, personal 1, directory 4.
    property int contactType: -1
    property string internalNumber
    property string outgoingNumber
    property var sipNumbers: []
    // {"number", "type", "comment", "smsAvailable", "faxAvailable"} objects.
    property var phoneNumbers: []
    // {"number", "comment"} objects.
    property var emails: []
    property bool favorite: false
    property string site
    property string birthday
    property string note
    property var contact: null
    property bool hasEdit: false
    property bool hasDelete: false
    property bool chatAvailable: false
    property bool smsAvailable: false

    readonly property bool isEmployee: contactType === 0
    readonly property bool isExternal: contactType === 4
    readonly property string previewAvatarKind: contactType === 0 ? "employee"
        : contactType === 1 ? "personal" : ""
    readonly property string previewAvatarToken: {
        if (avatarId === "" || previewAvatarKind === "")
            return ""
        if (previewAvatarKind === "personal" && avatarId.startsWith("personal/"))
            return avatarId.substring("personal/".length)
        return avatarId
    }
    readonly property bool canPreviewAvatar: previewAvatarToken !== ""
    readonly property var callbackNumbers: {
        const numbers = []
        if (internalNumber !== "")
            numbers.push(internalNumber)
        for (const sip of sipNumbers)
            numbers.push(sip)
        for (const phone of phoneNumbers)
            numbers.push(phone.number)
        return numbers
    }
    // The phones, then the SIP ids: what the call menu offers.
    readonly property var callNumbers: {
        const numbers = []
        for (const phone of phoneNumbers)
            numbers.push({ number: phone.number, type: phone.type })
        for (const sip of sipNumbers)
            numbers.push({ number: sip, type: "SIP" })
        return numbers
    }
    readonly property real usableWidth: Math.max(0, width - 56)
    // Five action buttons in a row while each keeps room for its words; narrower, they
    // take two rows of three.
    readonly property int buttonColumns: (usableWidth - 4 * Theme.spacing) / 5 >= Theme.scale(96)
        ? 5 : 3
    readonly property real buttonWidth: (usableWidth - (buttonColumns - 1) * Theme.spacing)
        / buttonColumns
    // The buttons are as tall as the tallest (a text may take two lines).
    readonly property real buttonHeight: Math.max(callButton.implicitHeight,
        videoButton.implicitHeight, callbackButton.implicitHeight, chatButton.implicitHeight,
        smsButton.implicitHeight)

    signal mute(bool on)
    signal changeFavorite(bool on)
    signal videoCall
    signal call(string number)
    signal chat
    signal sms(string number)
    signal fax(string number)
    signal removeContact
    signal editContact
    signal avatarPreviewRequested(string kind, string token, string previewSource)

    function showCallbackDialog(number) {
        callbackDialog.phoneNumber = CallUtils.getProfileNumber()
        callbackDialog.abonentPhoneNumber = number
        callbackDialog.open()
    }

    function showSharedFiles() {
        sharedFilesDialog.accountId = card.account
        sharedFilesDialog.open()
        sharedFilesDialog.forceActiveFocus()
    }

    function numberEntries(numbers) {
        return numbers.map(entry => ({
            text: entry.type ? Utils.formatNumber(entry.number) + " (" + entry.type + ")"
                : Utils.formatNumber(entry.number),
            value: entry.number
        }))
    }

    function openMenu(menu, button, entries, alignRight) {
        menu.entries = entries
        const x = alignRight ? button.width - menu.width : (button.width - menu.width) / 2
        menu.popup(button, x, button.height)
    }

    objectName: "contactCard"
    clip: true
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
    ScrollBar.vertical.minimumSize: 0.1

    Column {
        id: body

        width: card.width - 32 - 24
        x: 32
        topPadding: Theme.largeSpacing
        bottomPadding: 24
        spacing: 24

        // Who: the avatar, the name and the place of work, the star and the menu.
        RowLayout {
            width: parent.width
            spacing: 24

            ChatAvatar {
                id: avatar

                Layout.alignment: Qt.AlignTop
                avatarSize: 88
                contactId: card.contactId
                avatarId: card.avatarId
                initials: card.initials
                initialsFont: Theme.fonts.largeAvatarInitials
                status: card.status
                showStatus: true
                statusCircleHorizontalPadding: 24
                statusCircleVerticalPadding: 21
                statusCircleRadius: 18
                statusCircleBorderWidth: Theme.veryBoldBorderWidth
                clickable: card.canPreviewAvatar
                onClicked: card.avatarPreviewRequested(card.previewAvatarKind,
                    card.previewAvatarToken, "" + avatar.avatarSource)
            }

            // A column, not a layout: wrapped texts in a nested layout wait for its width and
            // loop, and are left far taller than their lines.
            Column {
                id: who

                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: true
                Layout.maximumWidth: card.usableWidth - 88 - 2 * 24
                    - (star.visible ? 48 : 0) - (menuButton.visible ? 36 : 0)
                spacing: Theme.tinySpacing

                SelectableLabel {
                    objectName: "cardName"
                    width: who.width
                    text: card.name
                    font: Theme.fonts.title
                    Accessible.name: text
                }
                SelectableLabel {
                    objectName: "cardPosition"
                    width: who.width
                    visible: text !== ""
                    text: card.position
                    font: Theme.fonts.smallText
                    color: Theme.colors.darkGrey
                    Accessible.name: text
                }
                SelectableLabel {
                    width: who.width
                    visible: text !== ""
                    text: card.department
                    font: Theme.fonts.smallText
                    color: Theme.colors.darkGrey
                    Accessible.name: text
                }
                SelectableLabel {
                    objectName: "cardCompany"
                    width: who.width
                    visible: text !== ""
                    text: card.company
                    font: Theme.fonts.smallText
                    color: Theme.colors.darkGrey
                    Accessible.name: text
                }
            }

            IconButton {
                id: star

                objectName: "cardFavorite"
                Layout.alignment: Qt.AlignTop
                visible: !card.isExternal
                icon.source: card.favorite ? "icons/star.svg" : "icons/star-enable.svg"
                icon.color: card.favorite ? Theme.colors.accentWarning : Theme.colors.icons
                toolTip: card.favorite ? qsTr("Убрать из избранного") : qsTr("Добавить в избранное")
                Accessible.name: toolTip
                onClicked: card.changeFavorite(!card.favorite)
            }

            IconButton {
                id: menuButton

                objectName: "cardMenu"
                Layout.alignment: Qt.AlignTop
                visible: card.hasEdit || card.hasDelete
                icon.source: "icons/more-vert.svg"
                icon.width: 12
                toolTip: qsTr("Ещё")
                Accessible.name: toolTip
                onClicked: cardMenu.popup(menuButton, menuButton.width - cardMenu.width,
                    menuButton.height)

                Menu {
                    id: cardMenu

                    objectName: "cardActionsMenu"
                    modal: true
                    width: Theme.scale(240)

                    MenuItem {
                        objectName: "cardEdit"
                        visible: card.hasEdit
                        height: visible ? implicitHeight : 0
                        text: qsTr("Редактировать карточку")
                        Accessible.name: text
                        onTriggered: card.editContact()
                    }
                    MenuItem {
                        objectName: "cardDelete"
                        visible: card.hasDelete
                        height: visible ? implicitHeight : 0
                        text: qsTr("Удалить из адресной книги")
                        Accessible.name: text
                        onTriggered: card.removeContact()
                    }
                }
            }
        }

        // What can be done: five buttons of one size.
        Grid {
            width: parent.width
            columns: card.buttonColumns
            spacing: Theme.spacing

            ContactButton {
                id: callButton

                objectName: "cardCall"
                width: card.buttonWidth
                height: card.buttonHeight
                maxWidth: card.buttonWidth
                text: qsTr("Позвонить")
                icon.name: "icons/call"
                enabled: card.internalNumber !== "" || card.callNumbers.length > 0
                onClicked: {
                    if (card.internalNumber !== "")
                        card.call(card.internalNumber)
                    else if (card.callNumbers.length === 1)
                        card.call(card.callNumbers[0].number)
                    else
                        card.openMenu(callMenu, callButton, card.numberEntries(card.callNumbers))
                }
            }
            ContactButton {
                id: videoButton

                objectName: "cardVideo"
                width: card.buttonWidth
                height: card.buttonHeight
                maxWidth: card.buttonWidth
                text: qsTr("Видеозвонок")
                icon.name: "icons/video-cam"
                enabled: card.isEmployee
                onClicked: card.videoCall()
            }
            ContactButton {
                id: callbackButton

                objectName: "cardCallback"
                width: card.buttonWidth
                height: card.buttonHeight
                maxWidth: card.buttonWidth
                text: qsTr("Обратный звонок")
                icon.source: "icons/callback.svg"
                enabled: card.callbackNumbers.length > 0
                onClicked: card.openMenu(callbackMenu, callbackButton,
                    card.callbackNumbers.map(number => ({
                        text: Utils.formatNumber(number),
                        value: number
                    })))
            }
            ContactButton {
                id: chatButton

                objectName: "cardChat"
                width: card.buttonWidth
                height: card.buttonHeight
                maxWidth: card.buttonWidth
                text: card.isEmployee ? qsTr("Сообщение") : qsTr("Email")
                icon.name: card.isEmployee ? "icons/chat" : "icons/email"
                enabled: card.isEmployee ? card.chatAvailable : card.emails.length > 0
                onClicked: {
                    if (card.isEmployee)
                        card.chat()
                    else
                        card.openMenu(emailMenu, chatButton, card.emails.map(entry => ({
                            text: entry.number,
                            value: entry.number
                        })))
                }
            }
            ContactButton {
                id: smsButton

                objectName: "cardSms"
                width: card.buttonWidth
                height: card.buttonHeight
                maxWidth: card.buttonWidth
                text: qsTr("SMS")
                icon.name: "icons/sms"
                enabled: card.smsAvailable && card.phoneNumbers.length > 0
                onClicked: {
                    if (card.phoneNumbers.length === 1)
                        card.sms(card.phoneNumbers[0].number)
                    else
                        card.openMenu(smsMenu, smsButton, card.phoneNumbers.map(entry => ({
                            text: Utils.formatNumber(entry.number),
                            value: entry.number
                        })), true)
                }
            }
        }

        Rectangle {
            width: parent.width
            implicitHeight: 1
            visible: card.talking || card.hasConversation
            color: Theme.colors.sectionSeparator
        }

        RowLayout {
            visible: card.talking
            spacing: Theme.spacing

            Icon {
                name: "icons/call"
                color: Theme.colors.accentPositive
            }
            Label {
                text: qsTr("Разговаривает...")
                font.italic: true
                color: Theme.colors.text
            }
        }

        RowLayout {
            width: parent.width
            visible: card.hasConversation
            spacing: Theme.spacing

            IconImage {
                Layout.preferredWidth: Theme.smallIconSize
                Layout.preferredHeight: Theme.smallIconSize
                name: card.muted ? "icons/notifications-off" : ""
                source: card.muted ? "" : "icons/notifications.svg"
                color: Theme.colors.icons
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Уведомления о сообщениях")
                font: Theme.fonts.text
                color: Theme.colors.text
            }
            Switch {
                objectName: "cardNotifications"
                checked: !card.muted
                Accessible.name: qsTr("Уведомления о сообщениях")
                onToggled: card.mute(!checked)
            }
        }

        // The files and links of the chat with this contact, in their own dialog.
        ItemDelegate {
            id: sharedFilesRow

            objectName: "cardSharedFiles"
            width: parent.width
            visible: card.hasConversation && card.smsAvailable
            leftPadding: 0
            text: qsTr("Общие файлы и ссылки")
            icon.name: "icons/attach"
            icon.color: Theme.colors.icons
            font: Theme.fonts.text
            Accessible.name: text
            onClicked: card.showSharedFiles()
        }

        Rectangle {
            width: parent.width
            implicitHeight: 1
            visible: card.talking || card.hasConversation
            color: Theme.colors.sectionSeparator
        }

        ContactNumber {
            width: parent.width
            visible: card.internalNumber !== ""
            description: qsTr("Внутренний номер")
            number: card.internalNumber
            maxWidth: card.usableWidth
            callable: true
            maxHeight: card.height
            onCall: number => card.call(number)
            onCallback: number => card.showCallbackDialog(number)
        }

        Repeater {
            model: card.sipNumbers

            ContactNumber {
                required property string modelData

                width: body.width
                description: qsTr("SIP")
                number: modelData
                maxWidth: card.usableWidth
                callable: true
                maxHeight: card.height
                onCall: number => card.call(number)
                onCallback: number => card.showCallbackDialog(number)
            }
        }

        Repeater {
            model: card.phoneNumbers

            ContactNumber {
                required property var modelData

                width: body.width
                description: modelData.type || ""
                comment: modelData.comment || ""
                number: modelData.number
                maxWidth: card.usableWidth
                callable: true
                maxHeight: card.height
                smsAvailable: !!modelData.smsAvailable && card.smsAvailable
                faxAvailable: !!modelData.faxAvailable && card.smsAvailable
                onCall: number => card.call(number)
                onCallback: number => card.showCallbackDialog(number)
                onSms: number => card.sms(number)
                onFax: number => card.fax(number)
            }
        }

        Repeater {
            model: card.emails

            ContactNumber {
                required property var modelData

                width: body.width
                description: qsTr("Email")
                comment: modelData.comment || ""
                number: modelData.number
                maxWidth: card.usableWidth
                email: true
            }
        }

        ContactNumber {
            width: parent.width
            visible: card.site !== ""
            description: qsTr("Сайт")
            number: card.site
            maxWidth: card.usableWidth
            site: true
        }

        ContactNumber {
            width: parent.width
            visible: card.birthday !== ""
            description: qsTr("День рождения")
            number: card.birthday
            maxWidth: card.usableWidth
        }

        Column {
            width: parent.width
            visible: card.note !== ""
            spacing: Theme.spacing

            Label {
                text: qsTr("Заметка")
                font: Theme.fonts.smallText
                color: Theme.colors.accent
            }
            Rectangle {
                width: parent.width
                implicitHeight: 1
                color: Theme.colors.sectionSeparator
            }
            SelectableLabel {
                objectName: "cardNote"
                width: parent.width
                Accessible.name: qsTr("Заметка")
                text: card.note
                font: Theme.fonts.text
            }
        }

        RecentCallsList {
            objectName: "cardRecentCalls"
            width: parent.width
            contact: card.contact
        }
    }

    ContactCardContextMenu {
        id: callMenu

        objectName: "cardCallMenu"
        menuTitle: qsTr("Позвонить")
        onChosen: value => card.call(value)
    }

    ContactCardContextMenu {
        id: smsMenu

        objectName: "cardSmsMenu"
        menuTitle: qsTr("Написать SMS")
        onChosen: value => card.sms(value)
    }

    ContactCardContextMenu {
        id: callbackMenu

        objectName: "cardCallbackMenu"
        menuTitle: qsTr("Заказать обратный звонок")
        onChosen: value => card.showCallbackDialog(value)
    }

    ContactCardContextMenu {
        id: emailMenu

        objectName: "cardEmailMenu"
        menuTitle: qsTr("Email")
        onChosen: value => Qt.openUrlExternally("mailto:" + encodeURIComponent(value))
    }

    SharedFilesAndLinksDialog {
        id: sharedFilesDialog
    }

    CallbackDialog {
        id: callbackDialog

        onCallback: (phoneNumber, abonentPhoneNumber) => CallUtils.makeCallback(phoneNumber,
            abonentPhoneNumber)
    }
}
