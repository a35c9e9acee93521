pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Kavro.Utils
import Solvek.Conferences

// The participants of an audio conference, the user and up to seven others, picked from the
// employees' and the personal contacts' numbers or typed in; the ticked rows show as tags
// and are what "Позвонить" dials.
Dialog {
    id: dialog

    // The employees' and the personal contacts' numbers.
    required property AbstractContactNumberModel userNumbers
    required property AbstractContactNumberModel personalNumbers
    readonly property int maximumParticipants: 8
    readonly property int participantCount: typedSelection.selectionCount
        + userSelection.selectionCount + personalSelection.selectionCount + 1
    readonly property int freePlaces: maximumParticipants - participantCount
    readonly property bool loading: dialog.userNumbers.busy || dialog.personalNumbers.busy
    readonly property alias searchText: search.searchString
    readonly property alias participants: joined
    readonly property alias suggestion: suggestions
    // A typed number that a listed contact already has is picked from the list instead.
    readonly property bool suggestionListed: suggestions.normalizedNumberSuggestion !== ""
        && (ModelAdapter.matchExactly(dialog.userNumbers, "normalizedNumber",
                suggestions.normalizedNumberSuggestion)
            || ModelAdapter.matchExactly(dialog.personalNumbers, "normalizedNumber",
                suggestions.normalizedNumberSuggestion))
    readonly property bool suggestionAdded: suggestions.normalizedNumberSuggestion !== ""
        && ModelAdapter.matchExactly(typedChosen, "normalizedNumber",
            suggestions.normalizedNumberSuggestion)

    signal callRequested(var numbers)

    objectName: "audioConferenceDialog"
    title: qsTr("Выберите участников аудиоконференции")
    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width : Theme.scale(460), Theme.scale(460))

    function suggestionText(): string {
        if (dialog.suggestionAdded)
            return qsTr("Номер уже добавлен")
        switch (suggestions.suggestionType) {
        case AnyNumberSuggestions.PhoneNumber:
            return qsTr("Добавить по номеру")
        case AnyNumberSuggestions.SipNumber:
            return qsTr("Добавить по SIP")
        default:
            return qsTr("Добавить по номеру или SIP")
        }
    }

    function setSearchText(text: string) {
        search.textInput.text = text
    }

    // Adds the typed text as a number when it is one and a place is free.
    function addTyped() {
        if (suggestions.numberSuggestion === "" || dialog.freePlaces <= 0 || dialog.suggestionAdded)
            return
        if (typed.append(suggestions.numberSuggestion))
            typedSelection.select(typed.count - 1)
        search.clearSearchString()
    }

    // Ticks or unticks a listed row; a place must be free to tick one.
    function toggleListed(selection: SelectionProxyModel, filter: FilterNumberModel, row: int) {
        selection.toggle(filter.mapToSource(row))
        search.clearSearchString()
    }

    function deselectAll() {
        typedSelection.deselectAll()
        userSelection.deselectAll()
        personalSelection.deselectAll()
    }

    // Ticks a row of the employees' tab as it is filtered now.
    function pickEmployee(row: int) {
        dialog.toggleListed(userSelection, userFilter, row)
    }

    onAboutToShow: {
        dialog.deselectAll()
        typed.reset()
        dialog.userNumbers.load()
        dialog.personalNumbers.load()
        search.clearSearchString()
        search.setFocus()
    }

    AnyNumberModel {
        id: typed
    }

    AnyNumberSuggestions {
        id: suggestions

        text: search.searchString
    }

    SelectionProxyModel {
        id: typedSelection

        sourceModel: typed
        maximumSelectionCount: dialog.freePlaces + selectionCount
    }

    SelectionProxyModel {
        id: userSelection

        sourceModel: dialog.userNumbers
        maximumSelectionCount: dialog.freePlaces + selectionCount
    }

    SelectionProxyModel {
        id: personalSelection

        sourceModel: dialog.personalNumbers
        maximumSelectionCount: dialog.freePlaces + selectionCount
    }

    FilterNumberModel {
        id: userFilter

        sourceModel: userSelection
        filter: search.searchString
    }

    FilterNumberModel {
        id: personalFilter

        sourceModel: personalSelection
        filter: search.searchString
    }

    SelectedItemsProxyModel {
        id: typedChosen

        sourceModel: typedSelection
    }

    SelectedItemsProxyModel {
        id: userChosen

        sourceModel: userSelection
    }

    SelectedItemsProxyModel {
        id: personalChosen

        sourceModel: personalSelection
    }

    ConcatenateListsProxyModel {
        id: joined

        sourceModels: [typedChosen, userChosen, personalChosen]
    }

    ColumnLayout {
        width: dialog.availableWidth
        spacing: Theme.spacing

        // Escape steps back: the typed text, then the chosen people, then the dialog.
        TagSearchField {
            id: search

            objectName: "participantSearch"
            Layout.fillWidth: true
            enabled: !dialog.loading
            model: joined
            displayRole: "text"
            maximumLength: 70
            placeholderText: qsTr("Имя, телефон или SIP")
            onEnter: dialog.addTyped()
            onRemove: index => joined.setData(index, false, "selected")
            onClear: dialog.deselectAll()
            onClose: dialog.close()
        }
        Button {
            objectName: "participantSuggestion"
            Layout.fillWidth: true
            visible: suggestions.numberSuggestion !== "" && dialog.freePlaces > 0
                && !dialog.suggestionListed
            enabled: !dialog.suggestionAdded
            text: dialog.suggestionText()
            Accessible.name: text
            onClicked: dialog.addTyped()
        }
        TabBar {
            id: tabs

            Layout.fillWidth: true

            TabButton {
                objectName: "participantTabEmployees"
                text: qsTr("Сотрудники")
                enabled: !dialog.userNumbers.busy
                Accessible.name: text
            }
            TabButton {
                objectName: "participantTabPersonal"
                text: qsTr("Личные")
                enabled: !dialog.personalNumbers.busy
                Accessible.name: text
            }
        }
        StackLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.scale(260)
            currentIndex: tabs.currentIndex

            NumberPickList {
                objectName: "participantEmployees"
                model: userFilter
                highlight: search.searchString
                placesLeft: dialog.freePlaces > 0
                Accessible.name: qsTr("Сотрудники")
                onToggled: row => dialog.toggleListed(userSelection, userFilter, row)
            }
            NumberPickList {
                objectName: "participantPersonal"
                model: personalFilter
                highlight: search.searchString
                placesLeft: dialog.freePlaces > 0
                Accessible.name: qsTr("Личные")
                onToggled: row => dialog.toggleListed(personalSelection, personalFilter, row)
            }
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
