import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Glue
import Solvek.Onboarding
import Solvek.Onboarding.Pages
import Solvek.Settings

TestCase {
    id: testCase

    name: "Onboarding"
    when: windowShown
    width: 800
    height: 800
    visible: true

    Component {
        id: handlerComponent

        FakeOnboardingHandler {}
    }

    Component {
        id: devicesComponent

        FakeSoundDevices {}
    }

    Component {
        id: pageComponent

        OnboardingPage {
            anchors.fill: parent
        }
    }

    function createPage() {
        const handler = createTemporaryObject(handlerComponent, testCase)
        const microphones = createTemporaryObject(devicesComponent, testCase)
        const speakers = createTemporaryObject(devicesComponent, testCase)
        const page = createTemporaryObject(pageComponent, testCase, {
            handler: handler, microphones: microphones, speakers: speakers })
        verify(page)
        waitForRendering(page)
        return { page: page, handler: handler, microphones: microphones, speakers: speakers }
    }

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, "no " + name)
        return found
    }

    function clickShown(item) {
        tryVerify(() => item.visible && item.width > 0)
        waitForRendering(item)
        mouseClick(item)
    }

    function test_theIntroductionPagesLeadToTheCheck() {
        const o = createPage()
        compare(o.handler.pageType, OnboardingPageType.MainPage)
        const title = child(o.page, "onboardingTitle")
        // The device check is made only when its page first shows.
        compare(findChild(o.page, "soundCheck"), null)
        verify(child(o.page, "pageMarker_0").checked)
        const picture = child(o.page, "onboardingPicture")
        const still = child(o.page, "onboardingPictureStill")
        tryCompare(picture, "status", Image.Ready)
        verify(String(picture.source).endsWith("onboard/frame1.gif"))
        // An animated picture, played once to its last frame, the whole drawing; then a still
        // of that frame stays and the animation goes.
        verify(picture.frameCount > 1)
        verify(!still.visible)
        tryVerify(() => still.visible, 5000)
        verify(String(still.source).endsWith("onboard/frame1-last.png"))
        compare(still.status, Image.Ready)
        // Decoded at the size it is shown at, not at the drawing's own.
        compare(Qt.size(still.implicitWidth, still.implicitHeight), Qt.size(still.width, still.height))
        compare(String(picture.source), "")
        compare(picture.frameCount, 0)

        clickShown(child(o.page, "nextButton"))
        compare(title.text, "Общение любым способом")
        verify(String(picture.source).endsWith("onboard/frame2.gif"))
        verify(!still.visible)
        // Every new picture comes in with its animation (looked at before the picture has
        // played: both take well under a second), which settles fully shown.
        verify(child(o.page, "onboardingPictureEntrance").running)
        tryCompare(picture, "status", Image.Ready)
        // The next page's picture plays anew.
        verify(picture.playing)
        tryVerify(() => still.visible, 5000)
        verify(String(still.source).endsWith("onboard/frame2-last.png"))
        tryVerify(() => !child(o.page, "onboardingPictureEntrance").running, 3000)
        compare(picture.opacity, 1)
        compare(picture.scale, 1)
        verify(child(o.page, "pageMarker_1").checked && !child(o.page, "pageMarker_0").checked)
        clickShown(child(o.page, "pageMarker_3"))
        compare(title.text, "Облачные адресные книги")
        verify(o.microphones.requests.indexOf("populate") < 0)

        // Skipping the introduction opens the check, which fills both lists, microphone first.
        clickShown(child(o.page, "navigationSkipButton"))
        compare(o.handler.pageType, OnboardingPageType.DeviceReadinessPage)
        verify(!child(o.page, "navigationRow").visible)
        verify(child(o.page, "soundCheck").visible)
        verify(!picture.visible)
        compare(title.text.indexOf("Kavro Solvek"), 0)
        verify(o.microphones.requests.indexOf("populate") >= 0)
        verify(o.speakers.requests.indexOf("populate") >= 0)
    }

    // Once made, the check stays as it was when the user goes back to the introduction.
    function test_theCheckIsKeptWhileAway() {
        const o = createPage()
        clickShown(child(o.page, "navigationSkipButton"))
        const check = child(o.page, "soundCheck")
        verify(check.visible)
        o.handler.toMainPage()
        verify(!check.visible)
        verify(child(o.page, "navigationRow").visible)
        o.handler.toDeviceReadinessPage()
        compare(child(o.page, "soundCheck"), check)
        verify(check.visible)
    }

    function test_finalRow_data() {
        return [
            { tag: "both devices", micNull: false, speakerNull: false, callEnabled: true },
            { tag: "no microphone", micNull: true, speakerNull: false, callEnabled: false },
            { tag: "no speaker", micNull: false, speakerNull: true, callEnabled: false }
        ]
    }

    function test_finalRow(data) {
        const o = createPage()
        o.microphones.nullDevice = data.micNull
        o.speakers.nullDevice = data.speakerNull
        o.handler.toDeviceReadinessPage()
        const call = child(o.page, "firstCallButton")
        compare(call.enabled, data.callEnabled)
        compare(child(o.page, "noMic").visible, data.micNull)
        compare(child(o.page, "noSpeaker").visible, data.speakerNull)
        compare(child(o.page, "micSlider").enabled, !data.micNull)
        compare(child(o.page, "playButton").enabled, !data.speakerNull)

        const made = signalSpy.createObject(testCase, { target: o.page, signalName: "makeFirstCall" })
        const skipped = signalSpy.createObject(testCase, { target: o.page, signalName: "skip" })
        if (data.callEnabled) {
            clickShown(call)
            compare(made.count, 1)
        }
        // Skipping works with or without devices.
        clickShown(child(o.page, "skipButton"))
        compare(skipped.count, 1)
        compare(o.handler.requests, data.callEnabled ? ["makeFirstCall", "skip"] : ["skip"])
        made.destroy()
        skipped.destroy()
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }

    function test_levelsAndDevicesGoToTheirModels() {
        const o = createPage()
        o.handler.toDeviceReadinessPage()
        const slider = child(o.page, "speakerSlider")
        compare(slider.value, 50)

        clickShown(child(o.page, "speakerMinimum"))
        compare(o.speakers.deviceLevel, 0)
        clickShown(child(o.page, "micMaximum"))
        compare(o.microphones.deviceLevel, 100)

        // By hand: a multiple of 10 once the handle is let go.
        o.speakers.deviceLevel = 0
        waitForRendering(slider)
        const y = slider.height / 2
        mousePress(slider, slider.leftPadding + 1, y)
        mouseMove(slider, slider.leftPadding + slider.availableWidth * 0.43, y)
        compare(o.speakers.deviceLevel, 0)
        mouseRelease(slider, slider.leftPadding + slider.availableWidth * 0.43, y)
        tryCompare(o.speakers, "deviceLevel", 40)

        const box = child(o.page, "micBox")
        compare(box.currentText, "Устройство по умолчанию")
        box.activated(1)
        verify(o.microphones.requests.indexOf("index(1)") >= 0)

        clickShown(child(o.page, "playButton"))
        verify(o.speakers.requests.indexOf("testSound") >= 0)
    }

    function test_theMeterShowsTheSignalAndRestsAwayFromThePage() {
        const o = createPage()
        o.handler.toDeviceReadinessPage()
        const meter = child(o.page, "micMeter")
        o.microphones.meterMicLevel = 35
        verify(child(meter, "meterSegment_3").lit)
        verify(!child(meter, "meterSegment_4").lit)

        // Both lists tell the handler whether the user changed anything.
        o.speakers.soundSettingsAltered = true
        compare(o.handler.requests, ["setSoundSettingsChanged(true)"])

        o.page.visible = false
        verify(o.microphones.requests.indexOf("clearMeter") >= 0)
    }

    // Another tab of the main window rests the meter; the onboarding tab itself does not.
    function test_anotherTabRestsTheMeter() {
        const o = createPage()
        o.handler.toDeviceReadinessPage()
        UiGlue.tabChanged(Settings.MainWindowTab_Onboard, false)
        compare(o.microphones.requests.indexOf("clearMeter"), -1)
        UiGlue.tabChanged(Settings.MainWindowTab_Contacts, true)
        verify(o.microphones.requests.indexOf("clearMeter") >= 0)
    }

    function test_theOwnMicrophoneMeterRunsOnlyOnTheCheck() {
        const handler = createTemporaryObject(handlerComponent, testCase)
        const page = createTemporaryObject(pageComponent, testCase, { handler: handler })
        verify(!page.ownMicrophones.visible)
        handler.toDeviceReadinessPage()
        verify(page.ownMicrophones.visible)
        // Without the client's devices nothing is usable, and skipping still works.
        verify(page.ownMicrophones.nullDevice && page.ownSpeakers.nullDevice)
        verify(!child(page, "firstCallButton").enabled)
        page.visible = false
        verify(!page.ownMicrophones.visible)
    }
}
