import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Glue
import Kavro.Theme
import Solvek.Core
import Solvek.Settings
import Solvek.Onboarding
import Solvek.Onboarding.Components

// The onboarding of a first sign-in: four pages of what the client does, then the check of
// the speaker and the microphone before the first call, on the device lists the window
// makes over the client's devices.
Item {
    id: page

    required property MicrophoneModel microphones
    required property SpeakerModel speakers
    readonly property int pageType: OnboardingHandler.pageType
    readonly property bool onDevicePage: page.pageType === OnboardingPageType.DeviceReadinessPage // qmllint disable unqualified

    signal makeFirstCall
    signal skip

    function closeOnboarding() {
        OnboardingHandler.close()
    }

    function populateDevices() {
        page.microphones.populate()
        page.speakers.populate()
    }

    objectName: "onboardingPage"
    // The device check is made when its page first shows, and then kept.
    property bool deviceCheckMade: false

    onOnDevicePageChanged: {
        if (!page.onDevicePage)
            return
        page.deviceCheckMade = true
        page.populateDevices()
    }
    // Away from the onboarding tab the microphone's meter rests.
    onVisibleChanged: {
        if (!page.visible)
            page.microphones.clearMicDeviceMeter()
    }

    Connections {
        target: UiGlue

        function onTabChanged(tab, byUser) {
            if (tab !== Settings.MainWindowTab_Onboard) // qmllint disable unqualified
                page.microphones.clearMicDeviceMeter()
        }
    }
    Component.onCompleted: OnboardingHandler.pageType = OnboardingPageType.MainPage // qmllint disable unqualified

    Connections {
        target: page.microphones

        function onSoundSettingsAlteredChanged() {
            OnboardingHandler.setSoundSettingsChanged(page.microphones.soundSettingsAltered)
        }
    }

    Connections {
        target: page.speakers

        function onSoundSettingsAlteredChanged() {
            OnboardingHandler.setSoundSettingsChanged(page.speakers.soundSettingsAltered)
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.hugeSpacing, Theme.scale(520))
        spacing: Theme.largeSpacing

        Label {
            objectName: "onboardingTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: {
                switch (page.pageType) {
                case OnboardingPageType.AnyTypeOfConversationPage: // qmllint disable unqualified
                    return qsTr("Общение любым способом")
                case OnboardingPageType.VideoAudioConferencePage:
                    return qsTr("Видео- и аудио-конференции")
                case OnboardingPageType.CloudAddressBookPage:
                    return qsTr("Облачные адресные книги")
                default:
                    return qsTr("Kavro Solvek — лучший инструмент для звонков клиентам и общения с коллегами")
                }
            }
            font: Theme.fonts.largeTitle
        }

        Label {
            objectName: "onboardingDescription"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: {
                switch (page.pageType) {
                case OnboardingPageType.AnyTypeOfConversationPage: // qmllint disable unqualified
                    return qsTr("Звоните в любую точку мира и отправляйте СМС с рабочего номера, пишите коллегам в личные и групповые чаты, создавайте корпоративные каналы.")
                case OnboardingPageType.VideoAudioConferencePage:
                    return qsTr("Проводите онлайн-совещания в один клик. Партнеров и клиентов добавляйте по номеру телефона или веб-ссылке.")
                case OnboardingPageType.CloudAddressBookPage:
                    return qsTr("Контакты клиентов из CRM, облачных книг Google и KAVRO VOZAZE — чтобы всегда понимать, кто звонит. Контакты коллег — для быстрого решения вопросов.")
                default:
                    return qsTr("Установите себе и коллегам на все устройства: смартфоны, компьютеры, планшеты — и будьте всегда на связи!")
                }
            }
            font: Theme.fonts.emptyChatDescription
            color: Theme.colors.secondaryText
        }

        // Each introduction page's picture; the device check shows its check block instead.
        // The picture draws itself once (an animation played once) while it rises and fades
        // in, and then stays still: once played, a still of its last frame takes its place and
        // the animation's decoder and frames go (a few megabytes while the page is shown).
        AnimatedImage {
            id: picture

            // The page's picture, as file name without extension.
            readonly property string drawing: {
                switch (page.pageType) {
                case OnboardingPageType.AnyTypeOfConversationPage: // qmllint disable unqualified
                    return "onboard/frame2"
                case OnboardingPageType.VideoAudioConferencePage:
                    return "onboard/frame3"
                case OnboardingPageType.CloudAddressBookPage:
                    return "onboard/frame4"
                case OnboardingPageType.DeviceReadinessPage:
                    return ""
                default:
                    return "onboard/frame1"
                }
            }
            // The drawing whose animation has played to its end.
            property string played: ""

            objectName: "onboardingPicture"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Theme.scale(320)
            Layout.preferredHeight: Theme.scale(200)
            visible: !page.onDevicePage
            source: picture.drawing === "" || picture.played === picture.drawing
                ? "" : Config.path.image(picture.drawing + ".gif")
            fillMode: Image.PreserveAspectFit
            // Only the frame on screen is kept: a cached picture keeps every frame it played,
            // and its texture, for as long as the page lives.
            cache: false
            smooth: true
            playing: true
            transform: Translate { id: pictureShift }
            onDrawingChanged: {
                if (picture.drawing !== "" && picture.visible)
                    pictureEntrance.restart()
            }
            onSourceChanged: {
                // A picture played to its end leaves playing false: the next page's plays anew.
                if (picture.drawing !== "" && picture.played !== picture.drawing)
                    picture.playing = true
            }
            onPlayingChanged: {
                if (picture.playing || picture.status !== Image.Ready ||
                    picture.currentFrame !== picture.frameCount - 1)
                    return
                // Not within the animation's own signal: letting it go deletes it.
                const drawing = picture.drawing
                Qt.callLater(() => {
                    if (picture.drawing === drawing)
                        picture.played = drawing
                })
            }

            // The last frame of the drawing, drawn as the animation drew it.
            Image {
                objectName: "onboardingPictureStill"
                anchors.fill: parent
                visible: picture.played !== "" && picture.played === picture.drawing
                source: visible ? Config.path.image(picture.played + "-last.png") : ""
                // Decoded at the size shown: the drawing is kept at twice that for sharp screens.
                sourceSize.width: width
                sourceSize.height: height
                fillMode: Image.PreserveAspectFit
                smooth: true
            }

            ParallelAnimation {
                id: pictureEntrance

                objectName: "onboardingPictureEntrance"

                NumberAnimation {
                    target: picture
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: 450
                    easing.type: Easing.OutCubic
                }
                NumberAnimation {
                    target: pictureShift
                    property: "y"
                    from: Theme.scale(24)
                    to: 0
                    duration: 600
                    easing.type: Easing.OutBack
                }
                SequentialAnimation {
                    NumberAnimation {
                        target: picture
                        property: "scale"
                        from: 0.92
                        to: 1.03
                        duration: 400
                        easing.type: Easing.OutQuad
                    }
                    NumberAnimation {
                        target: picture
                        property: "scale"
                        to: 1
                        duration: 250
                        easing.type: Easing.InOutQuad
                    }
                }
            }
        }

        Loader {
            objectName: "soundCheckLoader"
            Layout.fillWidth: true
            Layout.topMargin: Theme.largeSpacing
            visible: page.onDevicePage
            active: page.deviceCheckMade

            // The component reads the page by its id, right at run time; Qt 6.4's qmllint
            // cannot follow an id into a component.
            // qmllint disable unqualified
            sourceComponent: SoundCheck {
                playing: page.speakers.playing
                speakerAvailable: !page.speakers.nullDevice
                micAvailable: !page.microphones.nullDevice
                speakerPosition: page.speakers.deviceLevel
                micPosition: page.microphones.deviceLevel
                speakerModel: page.speakers
                micModel: page.microphones
                speakerCurrentIndex: page.speakers.currentDeviceIndex
                micCurrentIndex: page.microphones.currentDeviceIndex
                micMeter: page.microphones.meterMicLevel
                onPlayButtonClicked: page.speakers.handleTestSound()
                onSpeakerVolumeChanged: value => page.speakers.deviceLevel = value
                onMicVolumeChanged: value => page.microphones.deviceLevel = value
                onSpeakerIndexChanged: index => page.speakers.updateDeviceCurrentIndex(index)
                onMicIndexChanged: index => page.microphones.updateDeviceCurrentIndex(index)
            }
            // qmllint enable unqualified
        }

        // The introduction pages: skip to the check, one marker per page, or the next page.
        RowLayout {
            objectName: "navigationRow"
            Layout.fillWidth: true
            Layout.topMargin: Theme.largeSpacing
            visible: !page.onDevicePage
            spacing: Theme.largeSpacing

            Button {
                objectName: "navigationSkipButton"
                text: qsTr("Пропустить")
                Accessible.name: text
                flat: true
                onClicked: OnboardingHandler.toDeviceReadinessPage()
            }

            Item { Layout.fillWidth: true }

            Repeater {
                model: [
                    { type: OnboardingPageType.MainPage, text: qsTr("Знакомство") }, // qmllint disable unqualified
                    { type: OnboardingPageType.AnyTypeOfConversationPage, text: qsTr("Общение") },
                    { type: OnboardingPageType.VideoAudioConferencePage, text: qsTr("Конференции") },
                    { type: OnboardingPageType.CloudAddressBookPage, text: qsTr("Адресные книги") },
                    { type: OnboardingPageType.DeviceReadinessPage, text: qsTr("Проверка устройств") }
                ]

                RoundCheckButton {
                    id: marker

                    required property var modelData
                    required property int index

                    objectName: "pageMarker_" + marker.index
                    text: marker.modelData.text
                    checked: page.pageType === marker.modelData.type // qmllint disable unqualified
                    onClicked: {
                        switch (marker.modelData.type) {
                        case OnboardingPageType.AnyTypeOfConversationPage:
                            OnboardingHandler.toAnyTypeOfConversationPage()
                            break
                        case OnboardingPageType.VideoAudioConferencePage:
                            OnboardingHandler.toVideoAudioConferencePage()
                            break
                        case OnboardingPageType.CloudAddressBookPage:
                            OnboardingHandler.toCloudAddressBookPage()
                            break
                        case OnboardingPageType.DeviceReadinessPage:
                            OnboardingHandler.toDeviceReadinessPage()
                            break
                        default:
                            OnboardingHandler.toMainPage()
                        }
                    }
                }
            }

            Item { Layout.fillWidth: true }

            Button {
                objectName: "nextButton"
                text: qsTr("Далее")
                Accessible.name: text
                highlighted: true
                onClicked: OnboardingHandler.next()
            }
        }

        RowLayout {
            objectName: "finalRow"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.largeSpacing
            visible: page.onDevicePage
            spacing: Theme.largeSpacing

            Button {
                objectName: "firstCallButton"
                text: qsTr("Сделать первый звонок")
                Accessible.name: text
                highlighted: true
                enabled: !page.speakers.nullDevice && !page.microphones.nullDevice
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

    // The microphone's meter runs only while the check shows.
    Binding {
        target: page.microphones
        property: "visible"
        value: page.visible && page.onDevicePage
    }
}
