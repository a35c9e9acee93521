import QtQuick

// A contact card sent in a message: it opens as the contact's card.
CardMessageDelegate {
    id: root

    iconName: "icons/contacts"
    openText: qsTr("Показать контакт")
    onOpened: root.requestShowContact()
}
