pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Glue
import Kavro.Theme
import Solvek.Contacts.Components

// Which contacts the address book lists: the contact types and the directory's sources, kept
// in the profile's settings. "Все контакты" stands for every entry that is offered.
Popup {
    id: menu

    // The address-book list, which reads and writes the settings.
    required property AddressBookProxyModel contacts
    // The directory's sources that are offered.
    property var externalSources: []
    // While true, toggled entries write nothing; while internalUpdating, the settings' change
    // notices are the menu's own.
    property bool updating: false
    property bool internalUpdating: false

    // settings::AddressBookContactType
    readonly property int favoriteType: 3
    readonly property int employeeType: 0
    readonly property int personalType: 1
    readonly property var sourceEntries: [
        { text: qsTr("Клиенты"), source: "vpbx", image: "icons/sources/vpbx.svg" },
        { text: qsTr("amoCRM"), source: "amo", image: "icons/sources/amo.svg" },
        { text: qsTr("Битрикс24"), source: "bitrix", image: "icons/sources/bitrix.svg" },
        { text: qsTr("Google"), source: "google", image: "icons/sources/google.svg" },
        { text: qsTr("Exchange"), source: "exch", image: "icons/sources/exch.svg" }
    ]
    readonly property var typeItems: [favoriteItem, employeeItem, personalItem]

    function sourceItems() {
        const found = []
        for (let i = 0; i < sourceRepeater.count; ++i)
            found.push(sourceRepeater.itemAt(i))
        return found
    }

    function initCheckboxes() {
        updating = true
        const types = Array.from(contacts.shownContactTypes)
        favoriteItem.checked = types.indexOf(favoriteType) >= 0
        employeeItem.checked = types.indexOf(employeeType) >= 0
        personalItem.checked = types.indexOf(personalType) >= 0
        const sources = contacts.shownSources
        const all = sources.length > 0 && sources[0] === "all"
        for (const item of sourceItems())
            item.checked = all || sources.indexOf(item.source) >= 0
        updating = false
        updateAllContactsCheckState()
    }

    function updateAllContactsCheckState() {
        const wasUpdating = updating
        updating = true
        let every = typeItems.every(item => item.checked)
        for (const item of sourceItems())
            every = every && (!item.shown || item.checked)
        allItem.checked = every
        updating = wasUpdating
    }

    function writeTypes() {
        if (updating)
            return
        internalUpdating = true
        const checked = [favoriteItem.checked, employeeItem.checked, personalItem.checked]
        contacts.setShownContactTypes([favoriteType, employeeType, personalType]
            .filter((type, i) => checked[i]))
        updateAllContactsCheckState()
        internalUpdating = false
    }

    function writeSources() {
        if (updating)
            return
        internalUpdating = true
        const sources = []
        for (const item of sourceItems()) {
            if (item.shown && item.checked)
                sources.push(item.source)
        }
        contacts.setShownSources(sources)
        updateAllContactsCheckState()
        internalUpdating = false
    }

    function writeAll(on) {
        if (updating)
            return
        internalUpdating = true
        contacts.setShownContactTypes(on ? [favoriteType, personalType, employeeType] : [])
        contacts.setShownSources(on ? ["all"] : [])
        internalUpdating = false
        initCheckboxes()
    }

    objectName: "contactFilterMenu"
    width: Theme.scale(200) + leftPadding + rightPadding
    padding: Theme.scale(12)
    Component.onCompleted: initCheckboxes()
    onExternalSourcesChanged: initCheckboxes()

    background: Rectangle {
        color: Theme.colors.contactSurface
        radius: 10
        border.color: Qt.rgba(0, 0, 0, 0.19)
    }

    ColumnLayout {
        width: parent.width
        spacing: 0

        ContactFilterMenuItem {
            id: allItem

            objectName: "filterAll"
            Layout.fillWidth: true
            text: qsTr("Все контакты")
            onToggled: menu.writeAll(checked)
        }
        ContactFilterMenuItem {
            id: favoriteItem

            objectName: "filterFavorites"
            Layout.fillWidth: true
            text: qsTr("Избранные")
            onToggled: menu.writeTypes()
        }
        ContactFilterMenuItem {
            id: employeeItem

            objectName: "filterEmployees"
            Layout.fillWidth: true
            text: qsTr("Сотрудники")
            onToggled: menu.writeTypes()
        }
        ContactFilterMenuItem {
            id: personalItem

            objectName: "filterPersonal"
            Layout.fillWidth: true
            text: qsTr("Личные")
            onToggled: menu.writeTypes()
        }
        Repeater {
            id: sourceRepeater

            model: menu.sourceEntries

            ContactFilterMenuItem {
                required property var modelData

                objectName: "filterSource_" + source
                Layout.fillWidth: true
                text: modelData.text
                source: modelData.source
                image: Qt.resolvedUrl(modelData.image).toString()
                shown: menu.externalSources.indexOf(source) >= 0
                onToggled: menu.writeSources()
            }
        }
    }

    Connections {
        target: menu.contacts

        function onShownContactTypesChanged() {
            if (!menu.internalUpdating)
                menu.initCheckboxes()
        }

        function onShownSourcesChanged() {
            if (!menu.internalUpdating)
                menu.initCheckboxes()
        }
    }

    Connections {
        target: UiGlue

        function onTabChanged() {
            menu.close()
        }
    }
}
