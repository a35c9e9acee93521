import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils
import Solvek.Settings
import Solvek.Settings.Components

// The devices the profile is signed in on; another device's session can be ended here.
Item {
    id: page

    property bool signedIn: false
    readonly property bool hasErrors: false
    // The settings list shows it beside the page's chooser.
    readonly property int deviceCount: devices.count
    property int chosenRow: -1

    function back() {
    }

    function showErrorDialog() {
    }

    onSignedInChanged: {
        if (page.signedIn)
            devices.populate()
    }
    Component.onCompleted: {
        if (page.signedIn)
            devices.populate()
    }

    DeviceModel {
        id: devices
    }

    SettingsConfirmDialog {
        id: endSession

        objectName: "endSessionDialog"
        parent: Overlay.overlay
        title: qsTr("Завершение сессии")
        text: qsTr("Вы действительно хотите завершить сессию на выбранном устройстве")
        confirmText: qsTr("Завершить")
        onAccepted: {
            Tracker.sendEvent("remove_device")
            devices.deacticateDevice(page.chosenRow)
        }
    }

    ListView {
        objectName: "deviceList"
        anchors.fill: parent
        anchors.margins: Theme.largeSpacing
        clip: true
        spacing: Theme.smallSpacing
        model: devices

        // qmllint disable unqualified
        delegate: ItemDelegate {
            id: deviceRow

            required property int index
            required property string name
            required property string ip
            required property string date
            required property int type
            required property int status

            width: ListView.view.width
            Accessible.name: deviceRow.name

            contentItem: RowLayout {
                spacing: Theme.spacing

                Rectangle {
                    width: Theme.spacing
                    height: width
                    radius: width / 2
                    color: deviceRow.status === DeviceStatusActivityType.Online
                           ? Theme.colors.accentPositive : Theme.colors.secondaryText
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Label {
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        text: deviceRow.name
                    }
                    Label {
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        color: Theme.colors.secondaryText
                        elide: Text.ElideRight
                        text: deviceRow.ip
                              + (deviceRow.status === DeviceStatusActivityType.Offline
                                 && deviceRow.date !== "" ? "  " + deviceRow.date : "")
                    }
                }
                Label {
                    textFormat: Text.PlainText
                    color: Theme.colors.secondaryText
                    text: deviceRow.type === DeviceStatusType.Current ? qsTr("Текущее")
                                                                      : qsTr("Активное")
                }
                Button {
                    objectName: "endSessionButton_" + deviceRow.index
                    visible: deviceRow.type !== DeviceStatusType.Current
                    text: qsTr("Завершить сессию")
                    Accessible.name: text + " " + deviceRow.name
                    onClicked: {
                        page.chosenRow = deviceRow.index
                        endSession.open()
                    }
                }
            }
        }
    }
}
