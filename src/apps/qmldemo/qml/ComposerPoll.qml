import QtQuick
import Kavro.Theme
import Solvek.Chat.Components

// The new poll dialog open over an empty window with a question and two answers.
Window {
    width: 560
    height: 520
    title: qsTr("Новый опрос")
    color: Theme.colors.background

    PollDialog {
        id: poll

        objectName: "pollDialog"
        anchors.centerIn: parent
        width: 464
        // No dimming: its fade would make the picture depend on timing.
        modal: false
        dim: false
        Component.onCompleted: {
            poll.options = ["Да", "Нет"]
            open()
        }
    }
}
