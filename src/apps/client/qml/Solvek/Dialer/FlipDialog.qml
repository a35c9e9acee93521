import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// Moves the current call to another of the user's devices or own numbers: the SIP IDs first,
// the phone numbers under "На мой телефон".
Dialog {
    id: dialog

    // A FlipCallModel, or what stands in for it in tests.
    property var targets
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

    contentItem: ListView {
        id: list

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
            required property int index
            required property string number
            required property string description
            required property string identifier

            objectName: "flipTarget_" + index
            width: ListView.view.width
            checkable: true
            checked: dialog.selected === identifier
            text: description !== "" ? number + "\n" + description : number
            Accessible.name: description !== "" ? number + " " + description : number
            onClicked: dialog.selected = identifier
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "flipCancel"
            text: qsTr("Отмена")
            Accessible.name: text
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "flipConfirm"
            text: qsTr("Переключить")
            Accessible.name: text
            enabled: dialog.selected !== ""
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }

    onAccepted: dialog.targets.flipCall(dialog.selected)
}
