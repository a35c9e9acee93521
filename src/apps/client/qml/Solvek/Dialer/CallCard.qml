import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Kavro.Utils
import Solvek.Core
import Solvek.Dialer
import Solvek.Interactions

// The card of the current call: who, its state, and what the user can do with it.
Item {
    id: card

    // The call the card shows, and what the user does with it.
    required property CallHandler handler
    property Interactions interactions
    property BalanceManager balance
    // The call's audio devices and where the call can move to; without them the card offers
    // neither.
    property AudioDeviceModel devices
    property FlipCallModel flipTargets
    // The numbers to transfer to or add, and the personal contacts a caller's number can be
    // given to; without them the card offers neither.
    property ContactPhoneFilterProxyModel pickerNumbers
    property PersonalContactListFilterProxyModel personalContacts
    property bool dtmfVisible: false
    // What the number field below the buttons is for: "", "transfer" or "conference".
    property string numberMode: ""
    // A call that ended for a reason (busy, unknown number, unreachable...): who and why stay
    // on the card until the user closes it; the handler itself lets the call go seconds later.
    property string endedName: ""
    property string endedStatus: ""
    readonly property bool showsEndedCall: card.endedStatus !== ""
    // What the card last saw of its call while it was ending.
    property string endingName: ""
    property string endingStatus: ""

    readonly property string watchedCallId: card.handler.callId
    readonly property string watchedStatus: card.handler.statusText
    readonly property bool watchedEnding: card.handler.callId !== ""
                                          && !card.handler.dropCallAvailable

    // Esc on the card: the dialer tab hangs up, asking first when the profile says so.
    signal hangupRequested()

    function closeEndedCall() {
        card.endedName = ""
        card.endedStatus = ""
    }

    function watchEnding() {
        // Read live: the handler empties its texts before it announces that the call is gone.
        if (!card.watchedEnding || card.handler.callId === "" || card.handler.statusText === "")
            return
        card.endingName = card.handler.name !== "" ? card.handler.name : card.handler.number
        card.endingStatus = card.handler.statusText
    }

    function keepEndedCall() {
        if (card.isReason(card.endingStatus)) {
            card.endedName = card.endingName
            card.endedStatus = card.endingStatus
        }
        card.endingName = ""
        card.endingStatus = ""
    }

    // The handler's own texts of a call that simply ended or is still ending: nothing to keep.
    function isReason(text) {
        return text !== "" && text !== qsTranslate("CallHandler", "Вызов завершен")
            && text !== qsTranslate("CallHandler", "Отключение...")
    }

    // The handler may let a call go without callFinished (another call takes the card).
    onWatchedCallIdChanged: {
        card.keepEndedCall()
        if (card.watchedCallId !== "")
            card.closeEndedCall()
    }
    onWatchedStatusChanged: card.watchEnding()
    onWatchedEndingChanged: card.watchEnding()

    function toggleNumberMode(mode) {
        card.numberMode = card.numberMode === mode ? "" : mode
        targetField.text = ""
        if (card.numberMode !== "")
            targetField.forceActiveFocus()
    }

    Connections {
        target: card.handler

        function onShowDtmf() {
            card.dtmfVisible = true
        }
        function onCallFinished() {
            card.keepEndedCall()
            card.dtmfVisible = false
            card.numberMode = ""
            devicePopup.close()
            flipDialog.close()
            contactPicker.close()
            addToContact.close()
        }
    }

    Shortcut {
        sequence: "Esc"
        enabled: card.visible && card.handler.dropCallAvailable
        onActivated: card.hangupRequested()
    }

    ColumnLayout {
        objectName: "endedCall"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.largeSpacing, Theme.scale(420))
        visible: card.showsEndedCall
        spacing: Theme.spacing

        Label {
            objectName: "endedCallName"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: card.endedName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.fonts.title
        }

        Label {
            objectName: "endedCallStatus"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: card.endedStatus
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.colors.accentNegative
            Accessible.name: text
        }

        CardButton {
            objectName: "closeEndedCallButton"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Закрыть")
            onClicked: card.closeEndedCall()
        }
    }

    // A window lower than the card scrolls it rather than cut its top and bottom off.
    Flickable {
        id: callScroll

        anchors.fill: parent
        visible: !card.showsEndedCall
        contentWidth: width
        contentHeight: Math.max(height, callColumn.implicitHeight + 2 * Theme.largeSpacing)
        interactive: contentHeight > height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: callColumn

            x: Math.round((callScroll.width - width) / 2)
            y: Math.round(Math.max(Theme.largeSpacing, (callScroll.height - height) / 2))
            width: Math.min(callScroll.width - 2 * Theme.largeSpacing, Theme.scale(420))
            spacing: Theme.spacing

            Avatar {
                objectName: "callAvatar"
                Layout.alignment: Qt.AlignHCenter
                width: Theme.scale(80)
                height: width
                radius: width / 2
                text: card.handler.initials
                placeholderIcon: "icons/contacts"
                // The person's own colour, as in the chat list.
                color: card.handler.contactId ? Utils.getAvatarColor(card.handler.contactId,
                                                                     AppSettings.IsDarkTheme)
                                              : Theme.colors.accentPositive
            }

            Label {
                objectName: "callName"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: card.handler.name !== "" ? card.handler.name : card.handler.number
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.fonts.title
            }

            Label {
                objectName: "callNumber"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                visible: card.handler.name !== ""
                text: card.handler.number
                textFormat: Text.PlainText
                color: Theme.colors.secondaryText
            }

            Label {
                objectName: "callStatus"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: card.handler.statusText
                textFormat: Text.PlainText
                color: Theme.colors.secondaryText
            }

            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: Theme.largeSpacing
                visible: card.handler.isConnected

                Label {
                    objectName: "callQuality"
                    // Nothing measured yet (or an engine that does not measure): no line at all.
                    visible: card.handler.quality > 0
                    text: qsTr("Качество: %1%").arg(card.handler.quality)
                    font: Theme.fonts.prettySmallText
                    color: Theme.colors.secondaryText
                }

                ProgressBar {
                    objectName: "micLevel"
                    Accessible.name: qsTr("Уровень микрофона")
                    visible: card.handler.hasMic
                    from: 0
                    to: 100
                    value: card.handler.micLevel
                }
            }

            Label {
                objectName: "transferCall"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                visible: card.handler.isTransferring
                text: qsTr("На удержании: %1, %2").arg(card.handler.transferCallName)
                                                  .arg(card.handler.transferCallStatus)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
            }

            Flow {
                Layout.fillWidth: true
                spacing: Theme.smallSpacing

                CardButton {
                    objectName: "answerButton"
                    text: qsTr("Ответить")
                    visible: card.handler.acceptCallAvailable
                    enabled: card.handler.acceptCallEnabled
                    tint: Theme.colors.accentPositive
                    onClicked: card.handler.pickup()
                }
                CardButton {
                    objectName: "hangupButton"
                    text: qsTr("Завершить")
                    visible: card.handler.dropCallAvailable
                    tint: Theme.colors.accentNegative
                    onClicked: card.handler.hangup()
                }
                CardButton {
                    objectName: "holdButton"
                    text: card.handler.isOnHold ? qsTr("Снять с удержания") : qsTr("Удержать")
                    visible: card.handler.transferAvailable
                    onClicked: card.handler.isOnHold ? card.handler.unhold() : card.handler.hold()
                }
                CardButton {
                    objectName: "muteButton"
                    text: card.handler.muted ? qsTr("Включить микрофон") : qsTr("Выключить микрофон")
                    visible: card.handler.dropCallAvailable && !card.handler.isCti
                    onClicked: card.handler.muted = !card.handler.muted
                }
                CardButton {
                    id: devicesButton

                    objectName: "devicesButton"
                    text: qsTr("Устройства")
                    visible: card.handler.dropCallAvailable && card.devices !== null
                    onClicked: devicePopup.open()

                    AudioDevicePopup {
                        id: devicePopup

                        y: devicesButton.height
                        devices: card.devices
                    }
                }
                CardButton {
                    objectName: "flipButton"
                    text: qsTr("Переключить")
                    visible: card.handler.dropCallAvailable && card.flipTargets !== null
                    enabled: card.handler.flipAvailable
                    onClicked: flipDialog.open()
                }
                CardButton {
                    objectName: "dtmfButton"
                    text: card.dtmfVisible ? card.handler.dtmfHideText : qsTr("Клавиатура")
                    visible: card.handler.isConnected
                    onClicked: card.dtmfVisible = !card.dtmfVisible
                }
                CardButton {
                    objectName: "recordButton"
                    text: card.handler.isRecordStarted ? qsTr("Идёт запись") : qsTr("Записать")
                    visible: card.handler.recordAvailable || card.handler.isRecordStarted
                    enabled: !card.handler.isRecordStarted
                    onClicked: card.handler.record()
                }
                CardButton {
                    objectName: "transferButton"
                    text: qsTr("Перевести")
                    visible: card.handler.transferAvailable && !card.handler.isTransferring
                    checkable: true
                    checked: card.numberMode === "transfer"
                    onClicked: card.toggleNumberMode("transfer")
                }
                CardButton {
                    objectName: "completeTransferButton"
                    text: qsTr("Соединить")
                    visible: card.handler.isTransferring
                    onClicked: card.handler.performAttendedTransfer()
                }
                CardButton {
                    objectName: "conferenceButton"
                    text: qsTr("Добавить участника")
                    visible: card.handler.addMemberAvailable
                    checkable: true
                    checked: card.numberMode === "conference"
                    onClicked: card.toggleNumberMode("conference")
                }
                CardButton {
                    objectName: "addToContactButton"
                    text: qsTr("Добавить в контакты")
                    visible: !card.handler.isKnown && card.handler.number !== ""
                        && !!card.personalContacts
                    onClicked: {
                        addToContact.number = card.handler.number
                        addToContact.open()
                    }
                }
                CheckBox {
                    objectName: "autoDialCheck"
                    text: qsTr("Автоматический дозвон")
                    Accessible.name: text
                    visible: card.handler.autodialAvailable
                    checked: card.handler.autodialing
                    onToggled: card.handler.setAutoDialing(checked)
                }
            }

            // The number on a line of its own, the buttons wrapping below it: side by side they
            // are wider than the card and squeezed the field to nothing.
            ColumnLayout {
                objectName: "numberArea"
                Layout.fillWidth: true
                visible: card.numberMode !== ""
                spacing: Theme.smallSpacing

                TextField {
                    id: targetField

                    objectName: "targetField"
                    Layout.fillWidth: true
                    placeholderText: card.numberMode === "transfer" ? qsTr("Номер для перевода")
                                                                    : qsTr("Номер участника")
                    Accessible.name: placeholderText
                }

                Flow {
                    Layout.fillWidth: true
                    spacing: Theme.smallSpacing

                    CardButton {
                        objectName: "pickContactButton"
                        text: qsTr("Из контактов")
                        visible: !!card.pickerNumbers
                        onClicked: {
                            contactPicker.mode = card.numberMode
                            contactPicker.open()
                        }
                    }
                    CardButton {
                        objectName: "blindTransferButton"
                        text: qsTr("Перевести сразу")
                        visible: card.numberMode === "transfer"
                        enabled: targetField.text.trim() !== ""
                        onClicked: {
                            card.interactions.blindTransfer(targetField.text.trim())
                            card.numberMode = ""
                        }
                    }
                    CardButton {
                        objectName: "attendedTransferButton"
                        text: qsTr("С консультацией")
                        visible: card.numberMode === "transfer"
                        enabled: targetField.text.trim() !== ""
                        onClicked: {
                            card.handler.startAttendedTransfer(targetField.text.trim())
                            card.numberMode = ""
                        }
                    }
                    CardButton {
                        objectName: "addMemberButton"
                        text: qsTr("Добавить")
                        visible: card.numberMode === "conference"
                        enabled: targetField.text.trim() !== ""
                        onClicked: {
                            card.interactions.addToConference([targetField.text.trim()])
                            card.numberMode = ""
                        }
                    }
                }
            }

            Label {
                objectName: "dtmfDigits"
                Layout.alignment: Qt.AlignHCenter
                visible: card.dtmfVisible && card.handler.isConnected
                text: card.handler.dtmf
                textFormat: Text.PlainText
                font: Theme.fonts.title
            }

            DtmfPad {
                objectName: "dtmfPad"
                Layout.alignment: Qt.AlignHCenter
                visible: card.dtmfVisible && card.handler.isConnected
                onDigit: value => card.handler.dialDtmf(value)
            }

            BalanceItem {
                Layout.alignment: Qt.AlignHCenter
                balance: card.balance
            }
        }
    }

    ContactPickerDialog {
        id: contactPicker

        parent: Overlay.overlay
        anchors.centerIn: parent
        numbers: card.pickerNumbers
        excludeContactId: card.handler.contactId
        onPicked: chosen => {
            if (contactPicker.mode === "transfer") {
                targetField.text = chosen.length > 0 ? chosen[0] : ""
            } else if (chosen.length > 0) {
                card.interactions.addToConference(chosen)
                card.numberMode = ""
            }
        }
    }

    AddToContactDialog {
        id: addToContact

        parent: Overlay.overlay
        anchors.centerIn: parent
        contacts: card.personalContacts
        onNewContactRequested: number => card.interactions.createNewContact(number)
        onContactChosen: (number, contactId) => card.interactions.addNumberToPersonalContact(
            number, contactId)
    }

    FlipDialog {
        id: flipDialog

        parent: Overlay.overlay
        anchors.centerIn: parent
        targets: card.flipTargets
    }
}
