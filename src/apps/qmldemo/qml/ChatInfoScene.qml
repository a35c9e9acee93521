import QtQuick
import QtQuick.Window
import Kavro.Theme
import Kavro.Utils
import Solvek.Chat.Pages

// A group's information page.
Window {
    width: 480
    height: 520
    color: Theme.colors.primarySurface

    ChatInfo {
        anchors.fill: parent
        chatType: Utils.Group
        accountId: "c-project"
        contactId: "c-project"
        topic: "Проект"
        description: "Рабочий чат проекта: сроки, задачи и созвоны."
    }
}
