pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils
import Solvek.Conferences

// The participants of an audio conference, the user and up to seven others: numbers typed in
// become ticked rows; the ticked rows show as tags and are what "Позвонить" dials.
Dialog {
    id: dialog

    readonly property int maximumParticipants: 8
    readonly property int participantCount: typedSelection.selectionCount + 1
    readonly property int freePlaces: maximumParticipants - participantCount
    property alias searchText: search.text
    readonly property alias participants: joined

    signal callRequested(var numbers)

    objectName: "audioConferenceDialog"
    title: qsTr("Выберите участников аудиоконференции")
    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width : Theme.scale(460), Theme.scale(460))

    // A typed entry as a row: the dialling check is the gateway's, which drops what is no
    // number.
    function parseNumber(text: string): var {
        const trimmed = text.trim()
        return trimmed === "" ? null : { text: trimmed, number: trimmed }
    }

    function addTyped() {
        const parsed = dialog.parseNumber(search.text)
        if (!parsed || dialog.freePlaces <= 0)
            return
        for (let row = 0; row < typed.count; ++row) {
            if (typed.get(row).anyNumber === parsed.number) {
                typedSelection.select(row)
                search.clear()
                return
            }
        }
        typed.append({ text: parsed.text, anyNumber: parsed.number })
        typedSelection.select(typed.count - 1)
        search.clear()
    }

    onAboutToShow: {
        typedSelection.deselectAll()
        typed.clear()
        search.clear()
        search.forceActiveFocus()
    }

    ListModel {
        id: typed
    }

    SelectionProxyModel {
        id: typedSelection

        sourceModel: typed
        maximumSelectionCount: dialog.freePlaces + selectionCount
    }

    SelectedItemsProxyModel {
        id: typedChosen

        sourceModel: typedSelection
    }

    ConcatenateListsProxyModel {
        id: joined

        sourceModels: [typedChosen]
    }

    ColumnLayout {
        width: dialog.availableWidth
        spacing: Theme.spacing

        Flow {
            Layout.fillWidth: true
            spacing: Theme.smallSpacing

            Repeater {
                model: joined

                delegate: Button {
                    id: tag

                    required property int index
                    required property var model

                    objectName: "participantTag_" + index
                    flat: true
                    text: "%1 ✕".arg(tag.model.text)
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Удалить")
                    Accessible.name: qsTr("Удалить") + " " + tag.model.text
                    onClicked: joined.setData(tag.index, false, "selected")
                }
            }
        }
        TextField {
            id: search

            objectName: "participantSearch"
            Layout.fillWidth: true
            maximumLength: 70
            placeholderText: qsTr("Имя, телефон или SIP")
            Accessible.name: placeholderText
            onAccepted: dialog.addTyped()
        }
        Button {
            objectName: "participantSuggestion"
            Layout.fillWidth: true
            visible: search.text.trim() !== "" && dialog.parseNumber(search.text) !== null
                && dialog.freePlaces > 0
            text: qsTr("Добавить по номеру или SIP")
            Accessible.name: text
            onClicked: dialog.addTyped()
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "audioConferenceCancel"
            text: qsTr("Отмена")
            Accessible.name: text
            onClicked: dialog.close()
        }
        Button {
            objectName: "audioConferenceCall"
            text: qsTr("Позвонить %1/%2").arg(dialog.participantCount).arg(dialog.maximumParticipants)
            enabled: dialog.participantCount > 1
            Accessible.name: text
            onClicked: {
                dialog.callRequested(ModelAdapter.collect(joined, "anyNumber"))
                dialog.close()
            }
        }
    }
}
