import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Solvek.Onboarding

// The onboarding of a first sign-in. Until the device check is built it shows only its last
// page's final row: make the first call, or skip.
Item {
    id: page

    signal makeFirstCall
    signal skip

    function closeOnboarding() {
        OnboardingHandler.close()
    }

    Component.onCompleted: OnboardingHandler.toDeviceReadinessPage()

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.hugeSpacing, Theme.scale(520))
        spacing: Theme.largeSpacing

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("Kavro Solvek — лучший инструмент для звонков клиентам и общения с коллегами")
            font: Theme.fonts.largeTitle
        }

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("Установите себе и коллегам на все устройства: смартфоны, компьютеры, планшеты — и будьте всегда на связи!")
            font: Theme.fonts.emptyChatDescription
            color: Theme.colors.secondaryText
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.largeSpacing
            spacing: Theme.largeSpacing

            Button {
                objectName: "firstCallButton"
                text: qsTr("Сделать первый звонок")
                Accessible.name: text
                highlighted: true
                onClicked: {
                    page.makeFirstCall()
                    OnboardingHandler.makeFirstCall()
                }
            }

            Button {
                objectName: "skipButton"
                text: qsTr("Пропустить")
                Accessible.name: text
                flat: true
                onClicked: {
                    page.skip()
                    OnboardingHandler.skip()
                }
            }
        }
    }
}
