pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Solvek.AutoAttendant
import Solvek.Client

// The subscriber's personal greetings: record or upload one, delete one.
Item {
    id: greetings

    property MelodyListSortProxyModel melodies: null
    property PrivateAudioModel privateAudio: null
    property Client client: null
    readonly property alias recordDialog: recordDialog
    readonly property alias loadDialog: loadDialog

    objectName: "personalGreetings"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.largeSpacing
        spacing: Theme.spacing

        SplitLabel {
            Layout.fillWidth: true
            text: qsTr("ЛИЧНЫЕ")
        }
        Button {
            id: addButton

            objectName: "greetingsAdd"
            flat: true
            text: qsTr("+ Добавить")
            Accessible.name: qsTr("Добавить приветствие")
            onClicked: addMenu.popup(addButton, 0, addButton.height)

            Menu {
                id: addMenu

                onAboutToShow: recordItem.enabled = recordDialog.hasValidMic()

                MenuItem {
                    id: recordItem

                    objectName: "greetingsRecord"
                    text: qsTr("Записать")
                    onTriggered: recordDialog.open()
                }
                MenuItem {
                    objectName: "greetingsLoad"
                    text: qsTr("Загрузить")
                    onTriggered: loadDialog.open()
                }
            }
        }
        ListView {
            objectName: "greetingsList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: greetings.privateAudio
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Личные приветствия")

            delegate: RowLayout {
                id: line

                required property int identifier
                required property string name
                required property int index

                width: ListView.view.width
                Accessible.name: line.name

                Label {
                    Layout.fillWidth: true
                    text: line.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                }
                ToolButton {
                    objectName: "greetingsDelete" + line.index
                    text: "✕"
                    ToolTip.text: qsTr("Удалить элемент")
                    ToolTip.visible: hovered
                    Accessible.name: qsTr("Удалить элемент")
                    onClicked: {
                        deleteDialog.recordId = line.identifier
                        deleteDialog.open()
                    }
                }
            }

            Label {
                anchors.centerIn: parent
                visible: parent.count === 0
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Вы не добавили\n ни одного личного приветствия")
                color: Theme.colors.secondaryText
            }
        }
    }

    RecordAudioGreetingsDialog {
        id: recordDialog

        client: greetings.client
        onShowAborter: {
            aborter.isRecorder = true
            aborter.open()
        }
        onNewMelodyLoaded: greetings.melodies.initialize()
    }

    LoadAudioGreetingsDialog {
        id: loadDialog

        client: greetings.client
        onShowAborter: {
            aborter.isRecorder = false
            aborter.open()
        }
        onNewMelodyLoaded: greetings.melodies.initialize()
    }

    AbortLoadingDialog {
        id: aborter

        onAbortLoading: {
            if (aborter.isRecorder)
                recordDialog.abort()
            else
                loadDialog.abort()
        }
    }

    DeleteAudioDialog {
        id: deleteDialog

        onDeleteAudioRecord: id => greetings.melodies.removeMelody(id)
    }
}
