import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// Asks whether a running greeting upload is to be cancelled.
Dialog {
    id: dialog

    property bool isRecorder: false

    signal abortLoading

    objectName: "abortLoadingDialog"
    modal: true
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Theme.scale(356)

    ColumnLayout {
        width: dialog.availableWidth
        spacing: Theme.largeSpacing

        Label {
            text: qsTr("Отменить загрузку?")
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight

            Button {
                objectName: "abortLoadingYes"
                flat: true
                text: qsTr("Да")
                Accessible.name: text
                onClicked: {
                    dialog.abortLoading()
                    dialog.close()
                }
            }
            Button {
                objectName: "abortLoadingNo"
                highlighted: true
                text: qsTr("Нет")
                Accessible.name: text
                onClicked: dialog.close()
            }
        }
    }
}
