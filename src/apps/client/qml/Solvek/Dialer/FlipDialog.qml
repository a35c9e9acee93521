import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Solvek.Dialer

// Moves the current call to another of the user's devices or own numbers: the SIP IDs first,
// the phone numbers under "На мой телефон".
Dialog {
    id: dialog

    required property FlipCallModel targets
    property string selected: ""

    objectName: "flipDialog"
    title: qsTr("Переключить вызов")
    modal: true
    width: Theme.scale(360)
    height: Theme.scale(360)
    onAboutToShow: {
        dialog.selected = ""
        dialog.targets.update()
    }

    ListView {
        id: list

        anchors.fill: parent
        clip: true
        model: dialog.targets
        Accessible.role: Accessible.List
        Accessible.name: dialog.title
        section.property: "section"
        section.delegate: Label {
            required property string section

            width: ListView.view.width
            visible: section !== ""
            height: visible ? implicitHeight : 0
            topPadding: Theme.smallSpacing
            text: section
            font: Theme.fonts.smallText
            color: Theme.colors.secondaryText
        }

        delegate: ItemDelegate {
            id: target

            required property int index
            required property string number
            required property string description
            required property string identifier

            objectName: "flipTarget_" + target.index
            width: ListView.view.width
            checkable: true
            checked: dialog.selected === target.identifier // qmllint disable unqualified
            text: target.description !== "" ? target.number + "\n" + target.description
                                             : target.number
            Accessible.name: target.description !== ""
                ? target.number + " " + target.description : target.number
            onClicked: dialog.selected = target.identifier // qmllint disable unqualified
        }
    }

    footer: RowLayout {
        spacing: Theme.smallSpacing

        Item { Layout.fillWidth: true }
        Button {
            objectName: "flipCancel"
            text: qsTr("Отмена")
            Accessible.name: text
            onClicked: dialog.reject()
        }
        Button {
            objectName: "flipConfirm"
            text: qsTr("Переключить")
            Accessible.name: text
            highlighted: true
            enabled: dialog.selected !== ""
            onClicked: dialog.accept()
        }
    }

    onAccepted: dialog.targets.flipCall(dialog.selected)
}
