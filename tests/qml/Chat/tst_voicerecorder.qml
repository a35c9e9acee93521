import QtQuick
import QtTest
import Solvek.Chat.Components

// The voice-message bar without a microphone behind it: it says so and records nothing.
TestCase {
    id: testCase

    name: "VoiceRecorder"
    when: windowShown
    width: 600
    height: 400
    visible: true

    Component {
        id: barComponent

        VoiceRecorderBar {
            width: testCase.width
        }
    }

    function test_withoutAMicrophoneNothingIsRecorded() {
        const bar = createTemporaryObject(barComponent, testCase)
        verify(!bar.start())
        verify(!bar.recording)
        verify(!bar.visible)
        const dialog = findChild(bar, "voiceNoMicrophoneDialog")
        verify(dialog)
        tryVerify(() => dialog.opened)
        compare(dialog.title, "Микрофон не найден")
        const ok = findChild(dialog.footer, "voiceNoMicrophoneOk")
        verify(ok)
        ok.clicked()
        tryVerify(() => !dialog.visible)
        verify(!findChild(bar, "voiceMaximum").visible)
    }
}
