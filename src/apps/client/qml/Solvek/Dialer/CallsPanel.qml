import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Glue
import Kavro.Theme
import Solvek.Dialer
import Solvek.Settings

// The dialer tab's side panel: every call the call card does not show (held, transferring,
// hidden while ringing), with a menu to continue, answer, drop or join it with the active
// call. Shown only while it lists a call. It also asks before a floating window's Esc drops a
// call.
Rectangle {
    id: panel

    // The current calls.
    required property CallModel model
    // Asks before joining a call with the active one (the profile's "Dialogs/TransferCall").
    readonly property bool confirmTransfer: ProfileSettings ? ProfileSettings.Dialogs.TransferCall
                                                            : true
    // Asks before Esc drops a call (the profile's "Dialogs/EscDropCall").
    readonly property bool confirmDrop: ProfileSettings ? ProfileSettings.Dialogs.EscDropCall
                                                        : false
    // How many rows the panel lists (a row's own visibility follows the panel's).
    property int visibleCount: 0

    signal callCreated()
    signal callFinished()
    // "Продолжить разговор" on an audio call; the call card then shows it as the current call.
    signal continued()

    objectName: "callsPanel"
    visible: panel.visibleCount > 0
    implicitWidth: Theme.scale(96)
    color: Theme.colors.secondarySurface
    Accessible.role: Accessible.List
    Accessible.name: qsTr("Текущие вызовы")

    function recount() {
        let shown = 0
        for (let i = 0; i < rows.count; ++i) {
            const row = rows.itemAt(i)
            if (row && row.shown)
                ++shown
        }
        panel.visibleCount = shown
    }

    function join(index, identifier, name) {
        if (!panel.confirmTransfer) {
            panel.model.transferCall(identifier)
            return
        }
        joinDialog.identifier = identifier
        joinDialog.callName = name
        joinDialog.row = index
        joinDialog.activeNumber = panel.model.getActiveCallNumber()
        joinDialog.open()
    }

    // Esc on a floating window: drops the row's call, or asks first.
    function askDrop(index) {
        panel.askBeforeDropping(() => panel.model.dropCall(index))
    }

    // Esc anywhere a call can be dropped (a floating window, the call card): runs drop at
    // once, or after the question when the profile asks for it.
    function askBeforeDropping(drop) {
        if (!panel.confirmDrop) {
            drop()
            return
        }
        dropDialog.drop = drop
        dropDialog.open()
    }

    function closeMenus() {
        for (let i = 0; i < rows.count; ++i) {
            const row = rows.itemAt(i) as CallsPanelRow
            if (row)
                row.closeMenu()
        }
    }

    // "Больше не спрашивать": the question is off for good, written at once.
    function stopAsking(setter) {
        setter(false)
        ProfileSettings.commit("Dialogs")
    }

    Connections {
        target: UiGlue

        function onTabChanged() { panel.closeMenus() }
    }

    Connections {
        target: panel.model
        ignoreUnknownSignals: true

        function onCallCreated() { panel.callCreated() }
        function onCallFinished() {
            joinDialog.close()
            panel.callFinished()
        }
        function onCallDeactivated() { joinDialog.close() }
    }

    Column {
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.topMargin: Theme.spacing
        spacing: Theme.spacing

        Repeater {
            id: rows

            model: panel.model
            onItemAdded: panel.recount()
            onItemRemoved: panel.recount()

            CallsPanelRow {
                id: callRow

                required property int index
                required property string name
                required property string number
                required property string identifier
                required property string initials
                required property string avatarId
                required property string duration
                required property bool isVisible
                required property bool isKnown
                required property bool isOnHold
                required property bool isTransferred
                required property bool isAnswerable
                required property bool isTransferable
                required property bool isContinuable
                required property bool isVideoCall

                readonly property bool shown: isVisible

                objectName: "callsPanelRow_" + index
                visible: shown
                title: name !== "" ? name : number
                subtitle: name !== "" ? number : ""
                avatarText: isKnown ? initials : ""
                photoId: isKnown ? avatarId : ""
                photoContactId: isKnown ? identifier : ""
                known: isKnown
                durationText: duration
                held: isOnHold
                transferred: isTransferred
                canContinue: isContinuable
                canAnswer: isAnswerable
                canJoin: isTransferable
                onShownChanged: {
                    panel.recount() // qmllint disable unqualified
                    if (!callRow.shown) {
                        callRow.closeMenu()
                        if (joinDialog.row === callRow.index) // qmllint disable unqualified
                            joinDialog.close() // qmllint disable unqualified
                    }
                }
                onContinueRequested: {
                    panel.model.continueCall(callRow.index) // qmllint disable unqualified
                    if (!callRow.isVideoCall)
                        panel.continued()
                }
                onAnswerRequested: panel.model.answerCall(callRow.index, false) // qmllint disable unqualified
                onDropRequested: panel.model.dropCall(callRow.index) // qmllint disable unqualified
                onJoinRequested: panel.join(callRow.index, callRow.identifier, callRow.title) // qmllint disable unqualified
            }
        }
    }

    Dialog {
        id: joinDialog

        property string identifier
        property string callName
        property string activeNumber
        property int row: -1

        objectName: "joinDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: qsTr("Перевод вызова")

        ColumnLayout {
            anchors.fill: parent
            spacing: Theme.spacing

            Label {
                Layout.maximumWidth: Theme.scale(360)
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: qsTr("Перевести вызов «%1» на номер ").arg(joinDialog.callName)
                    + "«" + joinDialog.activeNumber + "»"
            }

            CheckBox {
                id: dontAsk

                objectName: "joinDontAsk"
                text: qsTr("больше не спрашивать")
                Accessible.name: text
            }
        }

        footer: RowLayout {
            spacing: Theme.smallSpacing

            Item { Layout.fillWidth: true }
            Button {
                objectName: "joinConfirm"
                text: qsTr("Перевести")
                Accessible.name: text
                highlighted: true
                onClicked: joinDialog.accept()
            }
            Button {
                objectName: "joinCancel"
                text: qsTr("Отмена")
                Accessible.name: text
                onClicked: joinDialog.reject()
            }
        }

        onOpened: dontAsk.checked = false
        onAccepted: {
            if (dontAsk.checked)
                panel.stopAsking(value => ProfileSettings.Dialogs.setTransferCall(value))
            panel.model.transferCall(joinDialog.identifier)
        }
    }

    Dialog {
        id: dropDialog

        property var drop: null

        objectName: "dropDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: qsTr("Завершить звонок?")

        CheckBox {
            id: dontAskDrop

            objectName: "dropDontAsk"
            text: qsTr("Больше не спрашивать")
            Accessible.name: text
        }

        footer: RowLayout {
            spacing: Theme.smallSpacing

            Item { Layout.fillWidth: true }
            Button {
                objectName: "dropConfirm"
                text: qsTr("ЗАВЕРШИТЬ")
                Accessible.name: text
                highlighted: true
                onClicked: dropDialog.accept()
            }
            Button {
                objectName: "dropCancel"
                text: qsTr("ОТМЕНА")
                Accessible.name: text
                onClicked: dropDialog.reject()
            }
        }

        onOpened: dontAskDrop.checked = false
        onAccepted: {
            if (dontAskDrop.checked)
                panel.stopAsking(value => ProfileSettings.Dialogs.setEscDropCall(value))
            const drop = dropDialog.drop
            dropDialog.drop = null
            if (drop)
                drop()
        }
        onRejected: dropDialog.drop = null
    }
}
