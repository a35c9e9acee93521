import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Kavro.Utils
import Solvek.Settings

// The problem report: the user names what happened, reads the hint for it, and sends the
// logs. A link in a hint leads to the page that helps and closes the dialog.
Dialog {
    id: dialog

    readonly property int reason: reasons.currentIndex
    readonly property bool isCallProblem: dialog.reason === ReportReasons.CallProblem
                                          || dialog.reason === ReportReasons.BadConnection
    readonly property string hint: {
        switch (dialog.reason) {
        case ReportReasons.CallProblem:
            return qsTr("Перед обращением в техническую поддержку, пожалуйста, перезапустите приложение и сетевое оборудование.")
        case ReportReasons.NoConnectionToServer:
            return qsTr("1. <a href=\"settings_sip\">Перейдите в настройки SIP</a> и выберите статический локальный порт SIP 60000 или 5060.<br>2. Перезапустите приложение и сетевое оборудование.")
        case ReportReasons.BadConnection:
            return qsTr("Укажите три примера звонков не старше двух дней: время, дату и номер каждого. <a href=\"settings_support_bad_connection\">Подробнее</a>")
        default:
            return ""
        }
    }

    signal reportAccepted(bool isCallProblem)
    signal hintLinkActivated(string key)

    title: qsTr("Сообщить о проблеме")
    modal: true
    onAboutToShow: reasons.currentIndex = ReportReasons.Default
    onAccepted: dialog.reportAccepted(dialog.isCallProblem)

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: Theme.spacing

        Label {
            text: qsTr("Что произошло?")
        }
        ComboBox {
            id: reasons

            objectName: "reportReason"
            Layout.fillWidth: true
            // In the order of the report reasons' numbers.
            model: [qsTr("Выбрать"), qsTr("Не приходит вызов/невозможно ответить на звонок"),
                qsTr("Нет подключения к серверу"), qsTr("Плохое качество связи"), qsTr("Другое")]
            Accessible.name: qsTr("Что произошло?")
            onActivated: index => {
                const actions = ["", "no_incomingCall", "no_connectionServer", "poorQuality", "other"]
                if (actions[index] !== "")
                    Tracker.sendEvent("Send_error", actions[index])
            }
        }
        Rectangle {
            objectName: "reportHint"
            Layout.fillWidth: true
            visible: dialog.hint !== ""
            implicitHeight: hintRow.implicitHeight + 2 * Theme.spacing
            radius: Theme.radius
            color: "#fbf5d7"

            RowLayout {
                id: hintRow

                anchors.fill: parent
                anchors.margins: Theme.spacing
                spacing: Theme.spacing

                Icon {
                    Layout.alignment: Qt.AlignTop
                    width: Theme.smallIconSize
                    height: Theme.smallIconSize
                    name: "icons/warning"
                    color: "#b38600"
                }
                Label {
                    objectName: "reportHintText"
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    // Our own texts; their links carry page keys.
                    textFormat: Text.StyledText
                    color: "#3b3b3b"
                    linkColor: Theme.colors.accent
                    text: dialog.hint
                    Accessible.name: TextHelpers.plainText(dialog.hint)
                    onLinkActivated: link => {
                        dialog.close()
                        dialog.hintLinkActivated(link)
                    }
                }
            }
        }
    }

    footer: RowLayout {
        spacing: Theme.spacing
        layoutDirection: Qt.RightToLeft

        Button {
            objectName: "reportNext"
            text: qsTr("Далее")
            highlighted: true
            enabled: dialog.reason !== ReportReasons.Default
            Accessible.name: text
            onClicked: dialog.accept()
        }
        Button {
            objectName: "reportCancel"
            text: qsTr("Отмена")
            Accessible.name: text
            onClicked: dialog.reject()
        }
        Item {
            Layout.fillWidth: true
        }
    }
}
