import QtQuick

// A place sent in a message: it opens on the map.
CardMessageDelegate {
    id: root

    iconName: "icons/city"
    openText: qsTr("Показать на карте")
    onOpened: root.requestShowGeo()
}
