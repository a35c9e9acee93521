import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import Kavro.Theme
import Solvek.CallLog

// The call-history card's part of a recorded meeting: its members (guests here, the demo has
// no address book) and the materials of a recording in three states: the video downloaded and
// ready to open, the transcription downloading, the summary to request.
Window {
    width: 520
    height: 560
    color: Theme.colors.primarySurface

    component DemoMaterial: QtObject {
        property bool isVcsRecord: false
        property bool isTranscription: false
        property bool isSummary: false
        property bool isWaiting: false
        property bool isProcessing: false
        property bool isFailed: false
        property bool isExpired: false
        property bool isDownloadable: false
        property bool isDownloading: false
        property bool isReadyToOpen: false
        property bool isRequestAction: false
        property bool isActionEnabled: true
        property real downloadProgress: 0
        property string text
        property string extendedText

        function download() {}
        function open() {}
        function cancel() {}
        function requestAction() {}
        function retry() {}
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.largeSpacing
        spacing: Theme.smallSpacing

        Label {
            text: "Планёрка"
            font: Theme.fonts.title
            color: Theme.colors.text
        }
        CallLogMeeting {
            Layout.fillWidth: true
            isVcsCall: true
            vcsMembers: [
                { id: "g-1", name: "Анна Смирнова", kind: 0, state: 0 },
                { id: "g-2", name: "Борис Петров", kind: 0, state: 2 },
                { id: "g-3", name: "Вера Соколова", kind: 0, state: 1 },
            ]
        }
        Label {
            text: qsTr("Материалы")
            font: Theme.fonts.smallMediumText
            color: Theme.colors.text
        }
        Label {
            text: "Запись с 14:07"
            font: Theme.fonts.prettySmallText
            color: Theme.colors.secondaryText
        }
        CallLogMaterial {
            Layout.fillWidth: true
            material: DemoMaterial {
                isVcsRecord: true
                isReadyToOpen: true
                text: "Запись встречи 05.03.2024 с 14.07.mp4"
                extendedText: "00:10:00 • 2.0 Мб"
            }
        }
        CallLogMaterial {
            Layout.fillWidth: true
            material: DemoMaterial {
                isTranscription: true
                isDownloading: true
                downloadProgress: 0.4
                text: "Расшифровка встречи 05.03.2024 с 14.07.pdf"
                extendedText: "614.4 Кб/1.5 Мб"
            }
        }
        CallLogMaterial {
            Layout.fillWidth: true
            material: DemoMaterial {
                isSummary: true
                isRequestAction: true
                text: "Получить конспект"
                extendedText: "Краткое содержание расшифровки"
            }
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
