import QtQuick
import Solvek.Onboarding

// The onboarding handler's page and what the page asks of it, recorded as "next",
// "setSoundSettingsChanged(true)" ...
QtObject {
    id: handler

    property int pageType: -1
    property var requests: []

    function record(request) { handler.requests = handler.requests.concat([request]) }

    function toMainPage() { handler.pageType = OnboardingPageType.MainPage }
    function toAnyTypeOfConversationPage() {
        handler.pageType = OnboardingPageType.AnyTypeOfConversationPage
    }
    function toVideoAudioConferencePage() {
        handler.pageType = OnboardingPageType.VideoAudioConferencePage
    }
    function toCloudAddressBookPage() { handler.pageType = OnboardingPageType.CloudAddressBookPage }
    function toDeviceReadinessPage() { handler.pageType = OnboardingPageType.DeviceReadinessPage }
    function next() {
        record("next")
        handler.pageType = Math.min(handler.pageType + 1, OnboardingPageType.DeviceReadinessPage)
    }
    function makeFirstCall() { record("makeFirstCall") }
    function skip() { record("skip") }
    function close() { record("close") }
    function setSoundSettingsChanged(changed) { record("setSoundSettingsChanged(" + changed + ")") }
}
