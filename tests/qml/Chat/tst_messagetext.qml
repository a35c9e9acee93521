import QtQuick
import QtTest
import Solvek.Chat.Components

// A peer's long text: only its start is laid out until the reader asks for the rest; a
// waveform of any length draws a bounded number of bars.
TestCase {
    id: testCase

    name: "MessageText"
    when: windowShown
    width: 600
    height: 400
    visible: true

    Component {
        id: textComponent

        MessageText {
            width: 400
            collapsedLength: 300
        }
    }

    Component {
        id: waveformComponent

        VoiceWaveform {
            width: 160
            height: 24
        }
    }

    function test_longTextShowsItsStartUntilAsked_data() {
        return [
            { tag: "plain", rich: false, text: "word ".repeat(12800) },
            { tag: "rich", rich: true,
              text: "<a href=\"https://x.example/\">link</a> &amp; ".repeat(1500) },
        ]
    }

    function test_longTextShowsItsStartUntilAsked(data) {
        const item = createTemporaryObject(textComponent, testCase,
            { rich: data.rich, text: data.text })
        verify(item.collapsed)
        verify(item.length <= item.collapsedLength + 1)
        const more = findChild(item, "messageShowMore")
        verify(more && more.visible)
        compare(more.Accessible.name, "Показать полностью")
        mouseClick(more)
        tryVerify(() => !more.visible)
        verify(!item.collapsed)
        verify(item.length > item.collapsedLength)
    }

    function test_shortTextIsWhole() {
        const item = createTemporaryObject(textComponent, testCase,
            { rich: false, text: "hello" })
        verify(!item.collapsed)
        verify(!findChild(item, "messageShowMore").visible)
        compare(item.getText(0, item.length), "hello")
    }

    function test_longWaveformDrawsBoundedBars() {
        const bars = []
        for (let i = 0; i < 300000; ++i)
            bars.push((i % 100) / 100)
        const waveform = createTemporaryObject(waveformComponent, testCase, { bars: bars })
        compare(waveform.levels.length, waveform.maximumBars)
        compare(findChild(waveform, "voiceWaveformBars").count, waveform.maximumBars)
        compare(waveform.levels[0], 0.99)
    }
}
