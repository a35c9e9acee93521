import QtQuick
import QtQuick.Controls
import Kavro.Theme
import Kavro.Utils

// One labelled value of the contact card: a number to call (with its menu), an e-mail
// address or a site to open, or plain text.
Item {
    id: row

    property string description
    property string comment
    property string number
    property real maxWidth: Theme.scale(400)
    property bool callable: false
    property bool email: false
    property bool site: false
    property bool smsAvailable: false
    property bool faxAvailable: false
    // How far down the card can show, for placing the menu.
    property real maxHeight: 0
    readonly property bool buttonsShown: callable && (hover.hovered || numberMenu.visible)
    readonly property bool isLink: email || site

    signal call(string number)
    signal callback(string number)
    signal sms(string number)
    signal fax(string number)

    // Where a link of the card may lead: only the web and mail. A site typed without a
    // scheme is a web address.
    function linkTarget() {
        if (email)
            return "mailto:" + encodeURIComponent(number)
        const text = number.trim()
        const target = /^[a-z][a-z0-9+.-]*:/i.test(text) ? text : "http://" + text
        return /^https?:\/\//i.test(target) ? target : ""
    }

    function openLink() {
        const target = linkTarget()
        if (target !== "")
            Qt.openUrlExternally(target)
    }

    objectName: "cardNumber_" + number
    implicitWidth: maxWidth
    implicitHeight: Math.max(Theme.scale(28), content.implicitHeight)
    Accessible.role: Accessible.StaticText
    Accessible.name: description + " " + number

    HoverHandler {
        id: hover
    }

    Rectangle {
        objectName: "cardNumberHover_" + row.number
        x: -32
        y: -12
        width: row.width + 32 + 24
        height: row.height + 24
        visible: hover.hovered
        color: Theme.colors.listItemHover
    }

    // Rows and columns with widths given outright: wrapped texts in nested layouts wait for
    // the layouts' widths and loop, and are left far taller than their lines.
    Row {
        id: content

        width: row.width
        spacing: Theme.spacing

        Label {
            width: 172
            text: row.description
            font: Theme.fonts.text
            color: Theme.colors.darkGrey
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }

        Column {
            id: values

            width: Math.max(0, Math.min(row.width, row.maxWidth) - 180
                - (row.buttonsShown ? 54 + Theme.spacing : 0))
            spacing: 0

            TextEdit {
                id: value

                objectName: "cardNumberValue"
                width: values.width
                visible: !row.isLink
                readOnly: true
                selectByMouse: true
                selectByKeyboard: true
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                text: row.callable ? Utils.formatNumber(row.number) : row.number
                font: Theme.fonts.text
                color: Theme.colors.text
                selectionColor: Theme.colors.accent
                Accessible.name: row.description
            }

            Label {
                id: link

                objectName: "cardNumberLink"
                width: values.width
                visible: row.isLink
                text: row.number
                textFormat: Text.PlainText
                wrapMode: Text.WrapAnywhere
                font.family: Theme.fonts.text.family
                font.pixelSize: Theme.fonts.text.pixelSize
                font.underline: linkHover.hovered
                color: Theme.colors.accent
                Accessible.role: Accessible.Link
                Accessible.name: text
                Accessible.onPressAction: row.openLink()

                HoverHandler {
                    id: linkHover

                    cursorShape: Qt.PointingHandCursor
                }

                TapHandler {
                    onTapped: row.openLink()
                }
            }

            Label {
                width: values.width
                visible: row.comment !== ""
                text: row.comment
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.fonts.smallText
                color: Theme.colors.darkGrey
            }
        }

        Row {
            id: buttons

            visible: row.buttonsShown
            spacing: 0

            ToolButton {
                id: callHalf

                objectName: "cardNumberCall_" + row.number
                width: 27
                height: 28
                icon.name: "icons/call"
                icon.color: Theme.colors.white
                icon.width: 20
                icon.height: 20
                Accessible.name: qsTr("Позвонить")
                onClicked: row.call(row.number)

                background: Rectangle {
                    color: callHalf.hovered ? "#0c73cc" : Theme.colors.accent
                    radius: 6
                }
            }

            ToolButton {
                id: menuHalf

                objectName: "cardNumberMenu_" + row.number
                width: 27
                height: 28
                icon.name: "icons/arrow-down"
                icon.color: Theme.colors.white
                Accessible.name: qsTr("Ещё")
                onClicked: {
                    let top = 28 + Theme.spacing
                    const bottom = row.mapToItem(null, 0, 0).y + top + numberMenu.implicitHeight
                    if (row.maxHeight > 0 && bottom > row.maxHeight)
                        top -= bottom - row.maxHeight + 32
                    numberMenu.popup(menuHalf, menuHalf.width + 12 - numberMenu.width, top)
                }

                background: Rectangle {
                    color: menuHalf.hovered ? "#0c73cc" : Theme.colors.accent
                    radius: 6
                }
            }
        }
    }

    Menu {
        id: numberMenu

        objectName: "cardNumberActions"
        modal: true
        width: Theme.scale(260)

        MenuItem {
            objectName: "cardNumberMenuCall"
            text: qsTr("Позвонить")
            icon.name: "icons/call"
            Accessible.name: text
            onTriggered: row.call(row.number)
        }
        MenuItem {
            objectName: "cardNumberMenuCallback"
            text: qsTr("Заказать обратный звонок")
            icon.source: "icons/callback.svg"
            Accessible.name: text
            onTriggered: row.callback(row.number)
        }
        MenuItem {
            objectName: "cardNumberMenuSms"
            visible: row.smsAvailable
            height: visible ? implicitHeight : 0
            text: qsTr("Отправить SMS")
            icon.name: "icons/sms"
            Accessible.name: text
            onTriggered: row.sms(row.number)
        }
        MenuItem {
            objectName: "cardNumberMenuFax"
            visible: row.faxAvailable
            height: visible ? implicitHeight : 0
            text: qsTr("Отправить факс")
            icon.name: "icons/fax"
            Accessible.name: text
            onTriggered: row.fax(row.number)
        }
    }
}
