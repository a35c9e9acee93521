import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Kavro.Utils
import Solvek.Dialer

// Gives the number of the call at hand to a contact: a new one, or one of the personal
// contacts, searched by any detail. The contact's form opens with the number added.
Dialog {
    id: dialog

    property PersonalContactListFilterProxyModel contacts
    // The number to give.
    property string number

    signal newContactRequested(string number)
    signal contactChosen(string number, string contactId)

    objectName: "addToContactDialog"
    title: qsTr("Добавить номер в контакт")
    modal: true
    width: Theme.scale(400)
    height: Theme.scale(480)
    onAboutToShow: {
        search.text = ""
        search.forceActiveFocus()
    }
    onClosed: {
        search.text = ""
        dialog.contacts.setFilter("")
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.smallSpacing

        Label {
            objectName: "addToContactNumber"
            Layout.fillWidth: true
            text: Utils.formatNumber(dialog.number)
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.colors.secondaryText
        }

        Button {
            objectName: "addToNewContact"
            Layout.fillWidth: true
            text: qsTr("Создать новый контакт")
            Accessible.name: text
            onClicked: {
                dialog.close()
                dialog.newContactRequested(dialog.number)
            }
        }

        TextField {
            id: search

            objectName: "addToContactSearch"
            Layout.fillWidth: true
            placeholderText: qsTr("Поиск по личным контактам")
            Accessible.name: placeholderText
            onTextChanged: dialog.contacts.setFilter(search.text.trim())
        }

        ListView {
            id: list

            objectName: "addToContactList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: dialog.contacts
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Личные контакты")

            delegate: ItemDelegate {
                id: row

                required property int index
                required property string identifier
                required property string name
                required property string initials
                required property string avatarId
                required property int status
                required property string statusDescription
                required property string nameFilter
                required property string descriptionFilter

                objectName: "addToContactRow_" + row.index
                width: ListView.view.width
                Accessible.name: row.name
                onClicked: {
                    dialog.close() // qmllint disable unqualified
                    dialog.contactChosen(dialog.number, row.identifier) // qmllint disable unqualified
                }

                // The part of the name or of the detail that matched the search is marked
                // in the escaped text.
                contentItem: RowLayout {
                    spacing: Theme.spacing

                    ChatAvatar {
                        Layout.preferredWidth: Theme.avatarSize
                        Layout.preferredHeight: Theme.avatarSize
                        contactId: row.identifier
                        avatarId: row.avatarId
                        initials: row.initials
                        status: row.status
                        showStatus: false
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            objectName: "addToContactName"
                            Layout.fillWidth: true
                            text: Utils.getHighlightedText(row.name, row.nameFilter,
                                Theme.fonts.text, Theme.colors.searchMatchBackground, width,
                                Theme.colors.white)
                            textFormat: Text.RichText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: Theme.fonts.text
                        }
                        Label {
                            Layout.fillWidth: true
                            visible: row.descriptionFilter !== ""
                            text: Utils.getHighlightedText(row.statusDescription,
                                row.descriptionFilter, Theme.fonts.smallText,
                                Theme.colors.searchMatchBackground, width, Theme.colors.white)
                            textFormat: Text.RichText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: Theme.fonts.smallText
                            color: Theme.colors.secondaryText
                        }
                    }
                }
            }
        }

        Label {
            objectName: "addToContactNothing"
            Layout.alignment: Qt.AlignHCenter
            visible: list.count === 0
            text: search.text.trim() === "" ? qsTr("Личных контактов пока нет")
                                            : qsTr("Ничего не найдено")
            color: Theme.colors.secondaryText
        }
    }

    footer: Item {
        implicitHeight: cancel.implicitHeight + 2 * Theme.smallSpacing

        Button {
            id: cancel

            objectName: "addToContactCancel"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.rightMargin: Theme.smallSpacing
            text: qsTr("Отмена")
            Accessible.name: text
            onClicked: dialog.reject()
        }
    }
}
