import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Glue
import Solvek.Demo
import Solvek.Onboarding
import Solvek.Onboarding.Pages
import Solvek.Settings

// The onboarding page over the window's onboarding handler and the device lists of a
// computer with two speakers and two microphones (TestSoundCheck's scripted phone).
TestCase {
    id: testCase

    name: "Onboarding"
    when: windowShown
    width: 800
    height: 800
    visible: true

    Component {
        id: pageComponent

        OnboardingPage {
            anchors.fill: parent
        }
    }

    // What the onboarding reported since the last call.
    function reported() {
        return TestEvents.take().filter(event => event.startsWith("onboarding|"))
    }

    function createPage() {
        TestSoundCheck.reset()
        // The window's handler outlives the pages: no change of an earlier test is pending.
        OnboardingHandler.setSoundSettingsChanged(false)
        OnboardingHandler.toMainPage()
        TestEvents.take()
        const microphones = TestSoundCheck.makeMicrophones()
        const speakers = TestSoundCheck.makeSpeakers()
        const page = createTemporaryObject(pageComponent, testCase, {
            microphones: microphones, speakers: speakers })
        verify(page)
        waitForRendering(page)
        return { page: page, microphones: microphones, speakers: speakers }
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
        compare(OnboardingHandler.pageType, OnboardingPageType.MainPage)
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
        verify(!o.microphones.populated && !o.speakers.populated)

        // Skipping the introduction opens the check, which fills both lists, microphone first.
        clickShown(child(o.page, "navigationSkipButton"))
        compare(OnboardingHandler.pageType, OnboardingPageType.DeviceReadinessPage)
        verify(!child(o.page, "navigationRow").visible)
        verify(child(o.page, "soundCheck").visible)
        verify(!picture.visible)
        compare(title.text.indexOf("Kavro Solvek"), 0)
        verify(o.microphones.populated && o.speakers.populated)
        compare(o.microphones.count, 2)
        compare(o.speakers.count, 2)
    }

    // Once made, the check stays as it was when the user goes back to the introduction.
    function test_theCheckIsKeptWhileAway() {
        const o = createPage()
        clickShown(child(o.page, "navigationSkipButton"))
        const check = child(o.page, "soundCheck")
        verify(check.visible)
        OnboardingHandler.toMainPage()
        verify(!check.visible)
        verify(child(o.page, "navigationRow").visible)
        OnboardingHandler.toDeviceReadinessPage()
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

    // The first call and skipping both end the onboarding for good; the call is reported.
    function test_finalRow(data) {
        const o = createPage()
        if (data.micNull)
            TestSoundCheck.unplugMicrophones()
        if (data.speakerNull)
            TestSoundCheck.unplugSpeakers()
        TestSoundCheck.setOnboardingShown(true)
        OnboardingHandler.toDeviceReadinessPage()
        const call = child(o.page, "firstCallButton")
        compare(o.microphones.nullDevice, data.micNull)
        compare(o.speakers.nullDevice, data.speakerNull)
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
            verify(!TestSoundCheck.onboardingShown())
            compare(OnboardingHandler.pageType, OnboardingPageType.MainPage)
            compare(reported(), ["onboarding|make_newcall"])
            TestSoundCheck.setOnboardingShown(true)
            OnboardingHandler.toDeviceReadinessPage()
        }
        // Skipping works with or without devices.
        clickShown(child(o.page, "skipButton"))
        compare(skipped.count, 1)
        verify(!TestSoundCheck.onboardingShown())
        compare(OnboardingHandler.pageType, OnboardingPageType.MainPage)
        compare(reported(), [])
        made.destroy()
        skipped.destroy()
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }

    function test_levelsAndDevicesGoToTheirModels() {
        const o = createPage()
        OnboardingHandler.toDeviceReadinessPage()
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
        compare(o.microphones.currentDeviceIndex, 1)
        compare(TestSoundCheck.chosen(1), "Гарнитура")
        compare(box.currentText, "Гарнитура")

        const play = child(o.page, "playButton")
        clickShown(play)
        verify(o.speakers.playing)
        compare(TestSoundCheck.played().length, 1)
        // Again: the sound stops.
        clickShown(play)
        verify(!o.speakers.playing)
    }

    function test_theMeterShowsTheSignalAndRestsAwayFromThePage() {
        const o = createPage()
        OnboardingHandler.toDeviceReadinessPage()
        const meter = child(o.page, "micMeter")
        verify(TestSoundCheck.hear(35))
        compare(o.microphones.meterMicLevel, 35)
        verify(child(meter, "meterSegment_3").lit)
        verify(!child(meter, "meterSegment_4").lit)

        // Both lists tell the handler whether the user changed anything, which it reports
        // when the onboarding ends.
        clickShown(child(o.page, "speakerMinimum"))
        verify(o.speakers.soundSettingsAltered)
        OnboardingHandler.skip()
        compare(reported(), ["onboarding|make_newsoundsettings"])
        OnboardingHandler.toDeviceReadinessPage()
        verify(TestSoundCheck.meterTaken())

        o.page.visible = false
        verify(!TestSoundCheck.meterTaken())
    }

    // Another tab of the main window rests the meter; the onboarding tab itself does not.
    function test_anotherTabRestsTheMeter() {
        const o = createPage()
        OnboardingHandler.toDeviceReadinessPage()
        verify(TestSoundCheck.meterTaken())
        UiGlue.tabChanged(Settings.MainWindowTab_Onboard, false)
        verify(TestSoundCheck.meterTaken())
        UiGlue.tabChanged(Settings.MainWindowTab_Contacts, true)
        verify(!TestSoundCheck.meterTaken())
    }

    // The lists the window makes itself, over a client without devices: the microphone's
    // meter runs only on the check, nothing is usable, and skipping still works.
    Component {
        id: windowPageComponent

        OnboardingPage {
            anchors.fill: parent
            microphones: MicrophoneModel {}
            speakers: SpeakerModel {}
        }
    }

    function test_theMicrophoneMeterRunsOnlyOnTheCheck() {
        OnboardingHandler.toMainPage()
        const page = createTemporaryObject(windowPageComponent, testCase)
        verify(!page.microphones.visible)
        OnboardingHandler.toDeviceReadinessPage()
        verify(page.microphones.visible)
        verify(page.microphones.nullDevice && page.speakers.nullDevice)
        verify(!child(page, "firstCallButton").enabled)
        page.visible = false
        verify(!page.microphones.visible)
    }
}
