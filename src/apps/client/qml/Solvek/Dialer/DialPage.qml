import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Kavro.Utils
import Solvek.Dialer
import Solvek.Interactions

// Number entry: the number field with the contacts whose numbers hold what was typed, the
// pad, the call button and the outgoing line. An empty field takes the last number called
// instead of calling.
Item {
    id: page

    property Interactions interactions
    property BalanceManager balance
    // The contacts whose numbers hold what was typed, and the outgoing lines.
    property NumberSearchFilterProxyModel suggestions
    property OutgoingDialLinesModel lines
    property alias number: numberField.text
    // A picked suggestion hides the list until the number is edited again.
    property bool suggestionPicked: false
    // Escape or a press elsewhere hides it until the field is edited or focused again.
    property bool suggestionsDismissed: false
    // Only over the shown page and while the field or the list has the keyboard: the pop-up
    // lives in the window's overlay, above every page.
    readonly property bool suggestionsShown: !!page.suggestions && page.suggestions.count > 0
                                             && !page.suggestionPicked
                                             && !page.suggestionsDismissed
                                             && numberField.text.trim() !== ""
                                             && page.visible
                                             && (numberField.activeFocus
                                                 || suggestionPopup.activeFocus)

    function call() {
        const typed = numberField.text.trim()
        if (typed === "") {
            numberField.text = page.interactions.getLastCallNumber()
            return
        }
        page.interactions.makeCall(typed, false, false)
    }

    function pickSuggestion(number) {
        page.suggestionPicked = true
        numberField.text = number
        numberField.forceActiveFocus()
    }

    // The dialer tab calls it when it opens: the contacts page may have searched the
    // directory with its own text meanwhile.
    function refreshSuggestions() {
        if (page.suggestions)
            page.suggestions.updateExternalContactFilter()
    }

    onVisibleChanged: {
        if (page.visible)
            page.refreshSuggestions()
    }
    // Made when first shown: that showing is an opening too.
    Component.onCompleted: {
        if (page.visible)
            page.refreshSuggestions()
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.largeSpacing, Theme.scale(320))
        spacing: Theme.largeSpacing

        TextField {
            id: numberField

            objectName: "numberField"
            Layout.fillWidth: true
            placeholderText: qsTr("Номер или SIP-адрес")
            Accessible.name: placeholderText
            font: Theme.fonts.title
            horizontalAlignment: TextInput.AlignHCenter
            onAccepted: page.call()
            onTextChanged: {
                if (page.suggestions)
                    page.suggestions.setFilter(numberField.text.trim())
            }
            onTextEdited: {
                page.suggestionPicked = false
                page.suggestionsDismissed = false
            }
            onActiveFocusChanged: {
                if (numberField.activeFocus)
                    page.suggestionsDismissed = false
            }
            Keys.onEscapePressed: event => {
                event.accepted = page.suggestionsShown
                page.suggestionsDismissed = true
            }
            Keys.onDownPressed: {
                if (page.suggestionsShown) {
                    suggestionList.currentIndex = 0
                    suggestionList.forceActiveFocus()
                }
            }

            Popup {
                id: suggestionPopup

                objectName: "numberSuggestions"
                y: numberField.height
                width: numberField.width
                height: Math.min(suggestionList.contentHeight, Theme.scale(240)) + 2 * padding
                padding: Theme.tinySpacing
                visible: page.suggestionsShown
                // Presses on the field itself keep it; Escape is the field's and the list's.
                closePolicy: Popup.CloseOnPressOutsideParent
                onClosed: {
                    if (page.suggestionsShown)
                        page.suggestionsDismissed = true
                }

                ListView {
                    id: suggestionList

                    objectName: "suggestionList"
                    anchors.fill: parent
                    clip: true
                    model: page.suggestions ? page.suggestions : null
                    keyNavigationEnabled: true
                    Accessible.role: Accessible.List
                    Accessible.name: qsTr("Подходящие контакты")
                    // The number of the row the arrow keys reached, for Enter.
                    property string currentNumber

                    Keys.onReturnPressed: page.pickSuggestion(suggestionList.currentNumber)
                    Keys.onEnterPressed: page.pickSuggestion(suggestionList.currentNumber)
                    Keys.onEscapePressed: {
                        numberField.forceActiveFocus()
                        page.suggestionsDismissed = true
                    }

                    delegate: ItemDelegate {
                        id: suggestion

                        required property int index
                        required property string identifier
                        required property string name
                        required property string initials
                        required property string avatarId
                        required property string statusDescription
                        required property string descriptionFilter

                        objectName: "suggestion_" + suggestion.index
                        width: ListView.view.width
                        highlighted: ListView.isCurrentItem
                        ListView.onIsCurrentItemChanged: {
                            if (ListView.isCurrentItem)
                                suggestionList.currentNumber = suggestion.statusDescription // qmllint disable unqualified
                        }
                        Accessible.name: suggestion.name + " " + suggestion.statusDescription
                        onClicked: page.pickSuggestion(suggestion.statusDescription) // qmllint disable unqualified

                        contentItem: RowLayout {
                            spacing: Theme.spacing

                            ChatAvatar {
                                objectName: "suggestionAvatar"
                                Layout.preferredWidth: Theme.avatarSize
                                Layout.preferredHeight: Theme.avatarSize
                                contactId: suggestion.identifier
                                avatarId: suggestion.avatarId
                                initials: suggestion.initials
                                // The list knows no presence: no dot that would say "online".
                                showStatus: false
                            }

                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0

                                Label {
                                    Layout.fillWidth: true
                                    text: suggestion.name
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font: Theme.fonts.text
                                }
                                // The typed digits marked in the (escaped) number.
                                Label {
                                    objectName: "suggestionNumber"
                                    Layout.fillWidth: true
                                    text: Utils.getHighlightedText(suggestion.statusDescription,
                                        suggestion.descriptionFilter, Theme.fonts.smallText,
                                        Theme.colors.searchMatchBackground, width,
                                        Theme.colors.white)
                                    textFormat: Text.RichText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    Accessible.name: suggestion.statusDescription
                                    font: Theme.fonts.smallText
                                    color: Theme.colors.secondaryText
                                }
                            }
                        }
                    }
                }
            }
        }

        DtmfPad {
            Layout.alignment: Qt.AlignHCenter
            keyPrefix: "dialKey"
            onDigit: value => numberField.insert(numberField.cursorPosition, value)
        }

        Button {
            objectName: "callButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Theme.scale(176)
            text: qsTr("Позвонить")
            Accessible.name: text
            icon.name: "icons/call"
            highlighted: true
            onClicked: page.call()
        }

        Button {
            objectName: "outgoingLineButton"
            Layout.alignment: Qt.AlignHCenter
            visible: !!page.lines
            flat: true
            enabled: !!page.lines && page.lines.outgoingLinesChangeEnabled
            text: page.lines && page.lines.outgoingNumber !== ""
                  ? qsTr("Ваш исходящий номер: %1").arg(Utils.formatNumber(page.lines.outgoingNumber))
                  : qsTr("Ваш исходящий номер не указан")
            Accessible.name: text
            onClicked: linePopup.open()
        }

        BalanceItem {
            Layout.alignment: Qt.AlignHCenter
            balance: page.balance
        }
    }

    OutgoingLinePopup {
        id: linePopup

        lines: page.lines
        x: (page.width - width) / 2
        y: (page.height - height) / 2
    }
}
