import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// Asks before a personal greeting is deleted.
Dialog {
    id: dialog

    property int recordId: -1

    signal deleteAudioRecord(var id)

    objectName: "deleteAudioDialog"
    modal: true
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Theme.scale(464)

    ColumnLayout {
        width: dialog.availableWidth
        spacing: Theme.largeSpacing

        Label {
            text: qsTr("Удалить запись")
            font: Theme.fonts.boldTitle
        }
        Label {
            text: qsTr("Вы действительно хотите удалить запись?")
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight

            Button {
                objectName: "deleteAudioCancel"
                flat: true
                text: qsTr("Отмена")
                Accessible.name: text
                onClicked: dialog.close()
            }
            Button {
                objectName: "deleteAudioConfirm"
                highlighted: true
                text: qsTr("Удалить")
                Accessible.name: text
                onClicked: {
                    dialog.deleteAudioRecord(dialog.recordId)
                    dialog.close()
                }
            }
        }
    }
}
