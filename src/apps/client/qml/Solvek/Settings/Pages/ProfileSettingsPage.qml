import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Glue
import Kavro.Theme
import Kavro.Utils
import Solvek.Settings
import Solvek.Settings.Components

// The Profile page: who is signed in, the presence with do not disturb, the avatar, and
// signing out or closing the application.
Item {
    id: page

    readonly property ProfilePageHandler handler: ownHandler
    property bool signedIn: false
    readonly property bool hasErrors: false
    // The settings list names the page after the person, with the SIP account below.
    readonly property string profileName: page.signedIn ? page.handler.fullName : ""
    readonly property string sipAccount: page.signedIn ? page.handler.currentSipId : ""

    function back() {
        statusMenu.close()
    }

    function showErrorDialog() {
    }

    function statusText(status: int): string {
        switch (status) {
        case ProfileStatus.Online: return qsTr("В сети")
        case ProfileStatus.Away: return qsTr("Отошел")
        case ProfileStatus.Occupied: return page.handler.occupiedTillTime
        default: return ""
        }
    }

    // Do not disturb for a while, with the warning the first times.
    function setOccupiedUntil(moment: date) {
        const before = page.handler.profileStatus
        page.handler.changeOccupiedStatus(moment)
        if (before !== ProfileStatus.Occupied && page.handler.showWarningDialog)
            warningDialog.open()
    }

    function setOccupied(minutes: int) {
        const before = page.handler.profileStatus
        page.handler.changeOccupiedStatus(minutes)
        statusMenu.close()
        if (before !== ProfileStatus.Occupied && page.handler.showWarningDialog)
            warningDialog.open()
    }

    onSignedInChanged: {
        if (page.signedIn)
            page.handler.initialize()
    }
    Component.onCompleted: {
        if (page.signedIn)
            page.handler.initialize()
    }

    ProfilePageHandler {
        id: ownHandler
    }

    OccupiedUntilDialog {
        id: occupiedDialog

        objectName: "occupiedUntilDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: 360
        onChosenMoment: moment => page.setOccupiedUntil(moment)
    }

    AvatarPreviewHost {
        id: avatarPreview

        parent: Overlay.overlay
        anchors.fill: parent
    }

    UserFileDialog {
        id: avatarDialog

        title: qsTr("Выберите файл с изображением")
        nameFilters: [qsTr("Изображения") + " (*.jpg *.jpeg *.png *.gif)"]
        onAccepted: {
            const file = avatarDialog.selectedFile.toString()
            if (Utils.getFileSize(file.replace(/^file:\/\//, "")) > 20 * 1024 * 1024) {
                Utils.showNotification(Utils.Error,
                    qsTr("Слишком большое изображение. Изображение не может быть больше %1 Мб.").arg(20))
                return
            }
            avatarProbe.source = file
        }
    }

    // Reads the chosen picture's size before it is sent: 200 to 2048 pixels each way.
    Image {
        id: avatarProbe

        visible: false
        asynchronous: true
        onStatusChanged: {
            if (avatarProbe.status !== Image.Ready)
                return
            const width = avatarProbe.implicitWidth
            const height = avatarProbe.implicitHeight
            const file = avatarProbe.source.toString()
            avatarProbe.source = ""
            if (width < 200 || height < 200)
                Utils.showNotification(Utils.Error, qsTr("Слишком маленькое изображение. Ширина и высота изображения не могут быть меньше ") + "200" + qsTr("px."))
            else if (width > 2048 || height > 2048)
                Utils.showNotification(Utils.Error, qsTr("Слишком большое изображение. Ширина и высота изображения не могут быть больше ") + "2048" + qsTr("px."))
            else
                page.handler.setAvatar(file)
        }
    }

    Dialog {
        id: warningDialog

        objectName: "occupiedWarningDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 2 * Theme.hugeSpacing : 400, 420)
        modal: true

        ColumnLayout {
            anchors.fill: parent
            spacing: Theme.spacing

            Label {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                text: qsTr("Внимание! Данный статус не влияет на распределение вызовов и настройки Автосекретарь. Вызовы продолжат распределяться на Вас, но уведомления о сообщениях будут заглушены.")
            }
            CheckBox {
                id: dontShow

                objectName: "occupiedWarningDontShow"
                text: qsTr("Больше не показывать")
                Accessible.name: text
            }
        }
        footer: DialogButtonBox {
            Button {
                objectName: "occupiedWarningOk"
                text: qsTr("Ок")
                Accessible.name: text
                onClicked: warningDialog.accept()
            }
        }
        onAccepted: page.handler.setShowWarningDialog(!dontShow.checked)
    }

    ScrollView {
        id: scroll

        objectName: "profileScroll"
        anchors.fill: parent
        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            width: scroll.availableWidth - 2 * Theme.largeSpacing
            x: Theme.largeSpacing
            spacing: Theme.largeSpacing

            Item {
                Layout.preferredHeight: Theme.spacing
            }
            RowLayout {
                spacing: Theme.largeSpacing

                Item {
                    objectName: "profileAvatar"
                    Layout.preferredWidth: 80
                    Layout.preferredHeight: 80
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Аватар")

                    Avatar {
                        anchors.fill: parent
                        text: page.handler.initials
                        visible: avatarImage.status !== Image.Ready
                    }
                    Image {
                        id: avatarImage

                        anchors.fill: parent
                        source: page.handler.avatarId
                        sourceSize.width: 80
                        sourceSize.height: 80
                        asynchronous: true
                        fillMode: Image.PreserveAspectCrop
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            if (page.handler.avatarToken === "")
                                avatarDialog.open()
                            else
                                avatarMenu.popup()
                        }
                    }
                    Menu {
                        id: avatarMenu

                        MenuItem {
                            objectName: "avatarShow"
                            text: qsTr("Показать")
                            Accessible.name: text
                            onTriggered: avatarPreview.open("profile", page.handler.avatarToken,
                                                            page.handler.avatarId)
                        }
                        MenuItem {
                            objectName: "avatarChange"
                            text: qsTr("Изменить")
                            Accessible.name: text
                            onTriggered: avatarDialog.open()
                        }
                        MenuItem {
                            objectName: "avatarRemove"
                            text: qsTr("Удалить")
                            Accessible.name: text
                            onTriggered: page.handler.removeAvatar()
                        }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.smallSpacing

                    SelectableLabel {
                        objectName: "profileFullName"
                        Layout.fillWidth: true
                        text: page.handler.fullName
                        font: Theme.fonts.title
                    }
                    RowLayout {
                        spacing: Theme.smallSpacing

                        Rectangle {
                            objectName: "profileStatusIcon"
                            width: 10
                            height: 10
                            radius: 5
                            color: {
                                switch (page.handler.profileStatus) {
                                case ProfileStatus.Online: return Theme.colors.accentPositive
                                case ProfileStatus.Away: return Theme.colors.accentWarning
                                case ProfileStatus.Occupied: return Theme.colors.accentNegative
                                default: return Theme.colors.secondarySurface
                                }
                            }
                        }
                        Button {
                            id: statusButton

                            objectName: "profileStatusButton"
                            flat: true
                            text: page.statusText(page.handler.profileStatus)
                            Accessible.name: statusButton.text === ""
                                             ? qsTr("Статус")
                                             : qsTr("Статус") + ": " + statusButton.text
                            onClicked: statusMenu.popup(statusButton, 0, statusButton.height)
                        }
                    }
                }
            }

            Repeater {
                model: [
                    { "name": "jobAndCompany", "title": qsTr("Должность и отдел"), "value": page.handler.jobAndCompany },
                    { "name": "currentSipId", "title": qsTr("Ваш SIP-ID аккаунт"), "value": page.handler.currentSipId },
                    { "name": "email", "title": qsTr("E-mail"), "value": page.handler.email },
                    { "name": "innerNumber", "title": qsTr("Внутренний номер"), "value": page.handler.innerNumber }
                ]

                delegate: ColumnLayout {
                    id: infoRow

                    required property var modelData

                    objectName: "profileRow_" + infoRow.modelData.name
                    Layout.fillWidth: true
                    visible: infoRow.modelData.value !== ""
                    spacing: 2

                    Label {
                        text: infoRow.modelData.title
                        font: Theme.fonts.description
                        color: Theme.colors.secondaryText
                    }
                    SelectableLabel {
                        Layout.fillWidth: true
                        text: infoRow.modelData.value
                        Accessible.name: infoRow.modelData.title
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.colors.border
            }
            Link {
                objectName: "profileLogout"
                text: qsTr("Выйти из аккаунта")
                Accessible.name: text
                onClicked: {
                    Tracker.sendEvent("switch_user")
                    UiGlue.logout()
                }
            }
            Link {
                objectName: "profileExit"
                text: qsTr("Закрыть приложение")
                color: Theme.colors.accentNegative
                Accessible.name: text
                onClicked: {
                    Tracker.sendEvent("logout")
                    UiGlue.exitApp()
                }
            }
            Item {
                Layout.preferredHeight: Theme.largeSpacing
            }
        }
    }

    Menu {
        id: statusMenu

        objectName: "profileStatusMenu"
        width: 170

        MenuItem {
            objectName: "statusOnline"
            text: qsTr("В сети")
            font.bold: page.handler.profileStatus === ProfileStatus.Online
            Accessible.name: text
            onTriggered: page.handler.changeStatus(ProfileStatus.Online)
        }
        MenuItem {
            objectName: "statusAway"
            text: qsTr("Отошел")
            font.bold: page.handler.profileStatus === ProfileStatus.Away
            Accessible.name: text
            onTriggered: page.handler.changeStatus(ProfileStatus.Away)
        }
        Menu {
            objectName: "statusOccupiedMenu"
            title: qsTr("Не беспокоить")
            width: 230

            MenuItem {
                enabled: false
                text: qsTr("При установке статуса \"Не беспокоить\"\nвсе уведомления и звуки будут отключены")
            }
            MenuSeparator {
            }
            MenuItem {
                objectName: "occupied15"
                text: qsTr("15 минут")
                Accessible.name: text
                onTriggered: page.setOccupied(15)
            }
            MenuItem {
                objectName: "occupied30"
                text: qsTr("30 минут")
                Accessible.name: text
                onTriggered: page.setOccupied(30)
            }
            MenuItem {
                objectName: "occupied60"
                text: qsTr("1 час")
                Accessible.name: text
                onTriggered: page.setOccupied(60)
            }
            MenuItem {
                objectName: "occupied120"
                text: qsTr("2 часа")
                Accessible.name: text
                onTriggered: page.setOccupied(120)
            }
            MenuItem {
                objectName: "occupied240"
                text: qsTr("4 часа")
                Accessible.name: text
                onTriggered: page.setOccupied(240)
            }
            MenuItem {
                objectName: "occupied480"
                text: qsTr("8 часов")
                Accessible.name: text
                onTriggered: page.setOccupied(480)
            }
            MenuItem {
                objectName: "occupied1440"
                text: qsTr("24 часа")
                Accessible.name: text
                onTriggered: page.setOccupied(1440)
            }
            MenuItem {
                objectName: "occupiedUntil"
                text: qsTr("Настройка")
                Accessible.name: text
                onTriggered: {
                    statusMenu.close()
                    occupiedDialog.open()
                }
            }
        }
    }
}
