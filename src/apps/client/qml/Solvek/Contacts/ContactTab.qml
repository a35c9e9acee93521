pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Solvek.Contacts
import Solvek.Interactions

// The contacts tab of the main window: the address book with search and sections at the
// left, the selected contact's card or the contact form at the right. Tests hand in the
// list (with services of their own) and a gateway.
SidebarPage {
    id: tab

    property AddressBookProxyModel contacts: ownContacts
    property var interactions: ownInteractions
    property bool editing: false
    property bool creating: false
    readonly property var current: list.currentItem
    readonly property string contactId: current ? current.identifier : ""
    readonly property var actions: tab.contacts.actions

    // Section values of the list (settings::AddressBookContactType).
    function sectionTitle(section) {
        switch (section) {
        case "3": return qsTr("Избранные")
        case "0": return qsTr("Сотрудники")
        case "1": return qsTr("Личные")
        case "4": return qsTr("Клиенты")
        }
        return ""
    }

    function startCreate(external) {
        tab.contacts.createNewContact(external)
        const row = tab.contacts.getNewContactIndex()
        if (row < 0)
            return
        list.currentIndex = row
        tab.creating = true
        tab.editing = true
        form.external = external
        form.load({})
    }

    function startEdit() {
        const phones = card.phoneNumbers
        tab.creating = false
        tab.editing = true
        form.external = card.contactType === 4
        form.load({
            name: card.name,
            company: card.company,
            position: card.position,
            phone: phones.length > 0 ? phones[0].number : "",
            email: card.emails.length > 0 ? card.emails[0].number : ""
        })
    }

    function cancelEdit() {
        tab.editing = false
        if (tab.creating) {
            tab.creating = false
            tab.contacts.deleteNewContact()
            list.currentIndex = tab.contacts.getFirstIndexWithoutPromo()
        }
    }

    function save() {
        editor.contact = tab.current ? tab.current.model.contact : null
        form.apply(editor, false)
        if (!tab.contacts.saveContact())
            return
        tab.editing = false
        tab.creating = false
    }

    objectName: "contactTab"
    title: qsTr("Контакты")
    subtitle: tab.editing ? (tab.creating ? qsTr("Новый контакт") : qsTr("Изменить контакт"))
        : card.contactType === 0 ? qsTr("Сотрудник")
        : card.contactType === 1 ? qsTr("Личный контакт")
        : card.contactType === 4 ? qsTr("Клиент") : ""
    extendedSubtitle: tab.editing ? (form.external ? qsTr("Клиент") : qsTr("Личный контакт")) : ""
    simpleTextInfoVisible: true
    showAvatar: false
    showCancelButton: tab.editing
    onCancelClicked: tab.cancelEdit()

    sidebarToolButtons: [
        IconButton {
            objectName: "addContactButton"
            name: "icons/add-contact"
            toolTip: qsTr("Создать контакт")
            Accessible.name: toolTip
            onClicked: addMenu.popup()

            Menu {
                id: addMenu

                objectName: "addContactMenu"

                MenuItem {
                    objectName: "addPersonalContact"
                    text: qsTr("Личный контакт")
                    Accessible.name: text
                    onTriggered: tab.startCreate(false)
                }
                MenuItem {
                    objectName: "addExternalContact"
                    text: qsTr("Клиент")
                    Accessible.name: text
                    enabled: tab.contacts.extAddressBookAvailable
                        && tab.contacts.extAddressBookEditAvailable
                    onTriggered: tab.startCreate(true)
                }
            }
        }
    ]

    pageToolButtons: [
        Button {
            objectName: "saveContactButton"
            visible: tab.editing
            enabled: form.nameText.trim() !== ""
            flat: true
            text: tab.creating ? qsTr("Создать") : qsTr("Сохранить")
            Accessible.name: text
            onClicked: tab.save()
        }
    ]

    sidebarContentItem: [
        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            SearchField {
                id: search

                objectName: "contactSearch"
                Layout.fillWidth: true
                textField.objectName: "contactSearchField"
                onTextChanged: {
                    tab.contacts.clearIgnoreFilterItem()
                    tab.contacts.setFilter(search.text)
                }
            }

            ListView {
                id: list

                objectName: "contactList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: tab.contacts
                currentIndex: -1
                boundsBehavior: Flickable.StopAtBounds
                Accessible.role: Accessible.List
                Accessible.name: qsTr("Контакты")
                section.property: "section"
                section.delegate: ConversationSection {
                    required property string section

                    width: ListView.view ? ListView.view.width : 0
                    text: tab.sectionTitle(section)
                    visible: text !== ""
                    height: visible ? implicitHeight : 0
                }
                delegate: ContactListDelegate {
                    id: listRow

                    highlighted: ListView.isCurrentItem
                    onClicked: {
                        if (tab.editing && !tab.creating)
                            tab.editing = false
                        if (tab.creating)
                            tab.cancelEdit()
                        list.currentIndex = listRow.index
                    }
                    onRightClicked: list.currentIndex = listRow.index
                }
                onCurrentIndexChanged: tab.contacts.selectedIndex = list.currentIndex

                Label {
                    objectName: "contactListEmpty"
                    anchors.centerIn: parent
                    visible: list.count === 0
                    text: search.text !== "" ? qsTr("Не найдено") : qsTr("Нет контактов")
                    font: Theme.fonts.text
                    color: Theme.colors.secondaryText
                }
            }
        }
    ]

    StackLayout {
        anchors.fill: parent
        currentIndex: tab.editing ? 1 : 0
        visible: tab.editing || list.currentIndex >= 0

        ContactCard {
            id: card

            readonly property var row: tab.current ? tab.current.model : null

            identifier: row ? row.identifier : ""
            name: row ? row.name : ""
            initials: row ? row.initials : ""
            avatarId: row ? row.avatarId : ""
            status: row ? row.status : 4
            statusDescription: row ? row.statusDescription : ""
            favorite: row ? row.favorite : false
            position: row ? row.position : ""
            department: row ? row.department : ""
            company: row ? row.company : ""
            internalNumber: row ? row.internalNumber : ""
            phoneNumbers: row ? row.phoneNumbers : []
            sipNumbers: row ? row.sipNumbers : []
            emails: row ? row.emails : []
            account: row ? row.account : ""
            chatAvailable: row ? row.chatAvailable : false
            smsAvailable: row ? row.smsAvailable : false
            muted: row ? row.muted : false
            contactType: row ? row.type : -1
            editAvailable: contactType === 1
                || (contactType === 4 && tab.contacts.extAddressBookEditAvailable)
            deleteAvailable: contactType === 1
                || (contactType === 4 && tab.contacts.extAddressBookDeleteAvailable)

            onCall: number => tab.interactions.makeCall(number, false, false)
            onVideoCall: tab.actions.videoCall()
            onChat: tab.interactions.sendMessage(card.account)
            onSms: number => tab.interactions.sendSms(number)
            onFavoriteToggled: on => tab.actions.setFavorite(on)
            onMuteToggled: on => tab.actions.setMuted(on)
            onEdit: tab.startEdit()
            onRemove: tab.actions.startDeleteContact(card.identifier)
        }

        EditContactCard {
            id: form
        }
    }

    ContactConfirmActionDialog {
        id: confirm

        property string identifier

        objectName: "deleteContactDialog"
        acceptButtonText: qsTr("Удалить")
        checkBoxTitle: qsTr("Удалить историю общения")
        onAccept: checked => tab.actions.deleteContact(confirm.identifier, checked)
    }

    Connections {
        target: tab.actions

        function onRemoveContact(identifier: string, title: string) {
            confirm.identifier = identifier
            confirm.title = qsTr("Удалить контакт?")
            confirm.question = qsTr("Контакт «%1» будет удалён из адресной книги").arg(title)
            confirm.checkBoxChecked = false
            confirm.open()
        }

        function onShowContact(row: int) {
            list.currentIndex = row
            list.positionViewAtIndex(row, ListView.Contain)
        }

        function onEditContact(row: int, number: string, isSip: bool) {
            list.currentIndex = row
            tab.startEdit()
        }
    }

    Connections {
        target: tab.contacts

        function onShowContact(row: int) {
            list.currentIndex = row
            list.positionViewAtIndex(row, ListView.Contain)
        }
    }

    ContactEditor {
        id: editor
    }

    AddressBookProxyModel {
        id: ownContacts
    }

    Interactions {
        id: ownInteractions
    }
}
