import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Solvek.Conferences

// Joining a meeting by a pasted link; `check` gives the link's https form or empty.
Dialog {
    id: dialog

    // The rooms' model: its meetingLink gives a pasted link's https form, or empty.
    required property ConferenceModel rooms
    property alias linkText: field.text
    readonly property string link: field.text.trim() === "" ? ""
        : dialog.rooms.meetingLink(field.text)
    readonly property bool valid: field.text.trim() === "" || link !== ""

    signal openRequested(string link)

    objectName: "joinMeetingDialog"
    title: qsTr("Вход в видеовстречу")
    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width : Theme.scale(420), Theme.scale(420))

    onAboutToShow: {
        field.clear()
        field.forceActiveFocus()
    }

    ColumnLayout {
        width: dialog.availableWidth
        spacing: Theme.spacing

        Label {
            text: qsTr("Ссылка")
        }
        TextField {
            id: field

            objectName: "joinMeetingField"
            Layout.fillWidth: true
            Accessible.name: qsTr("Ссылка")
        }
        Label {
            objectName: "joinMeetingHint"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: dialog.valid
                ? qsTr("Чтобы присоединиться к видеовстрече вставьте в поле выше ссылку и нажмите «%1»")
                    .arg(openButton.text)
                : qsTr("Неверная ссылка")
            color: dialog.valid ? Theme.colors.secondaryText : Theme.colors.accentNegative
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "joinMeetingClose"
            text: qsTr("Закрыть")
            Accessible.name: text
            onClicked: dialog.close()
        }
        Button {
            id: openButton

            objectName: "joinMeetingOpen"
            text: qsTr("Открыть")
            enabled: dialog.link !== ""
            Accessible.name: text
            onClicked: {
                dialog.openRequested(dialog.link)
                dialog.close()
            }
        }
    }
}
