import QtQuick
import QtQuick.Window
import Kavro.Theme
import Solvek.Onboarding
import Solvek.Onboarding.Pages

// The onboarding's device check, on the device lists the window makes over the demo's
// devices.
Window {
    width: 900
    height: 700
    color: Theme.colors.background

    // The page opens at its first page; the picture is of the check.
    Connections {
        target: OnboardingHandler

        function onPageTypeChanged() {
            if (OnboardingHandler.pageType !== OnboardingPageType.DeviceReadinessPage)
                Qt.callLater(OnboardingHandler.toDeviceReadinessPage)
        }
    }

    OnboardingPage {
        anchors.fill: parent
        microphones: MicrophoneModel {}
        speakers: SpeakerModel {}
        Component.onCompleted: OnboardingHandler.toDeviceReadinessPage()
    }
}
