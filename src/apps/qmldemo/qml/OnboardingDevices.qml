import QtQuick
import QtQuick.Window
import Kavro.Theme
import Solvek.Onboarding
import Solvek.Onboarding.Pages

// The onboarding's device check with a speaker and a microphone that hears something.
Window {
    width: 900
    height: 700
    color: Theme.colors.background

    component DemoDevices: ListModel {
        property real deviceLevel: 70
        property int currentDeviceIndex: 1
        property bool nullDevice: false
        property bool soundSettingsAltered: false
        property bool visible: false
        property int meterMicLevel: 45
        property bool playing: false

        function populate() {}
        function installCurrentDevice() {}
        function updateDeviceCurrentIndex(i) {}
        function clearMicDeviceMeter() {}
        function handleTestSound() {}

        ListElement { name: "Устройство Windows по умолчанию" }
        ListElement { name: "Гарнитура Jabra" }
    }

    OnboardingPage {
        anchors.fill: parent
        handler: QtObject {
            property int pageType: OnboardingPageType.DeviceReadinessPage

            // The page opens at its first page; the picture is of the check.
            onPageTypeChanged: {
                if (pageType !== OnboardingPageType.DeviceReadinessPage)
                    pageType = OnboardingPageType.DeviceReadinessPage
            }

            function toMainPage() {}
            function toAnyTypeOfConversationPage() {}
            function toVideoAudioConferencePage() {}
            function toCloudAddressBookPage() {}
            function toDeviceReadinessPage() {}
            function next() {}
            function makeFirstCall() {}
            function skip() {}
            function close() {}
            function setSoundSettingsChanged(changed) {}
        }
        microphones: DemoDevices {}
        speakers: DemoDevices {
            deviceLevel: 50
        }
    }
}
