import QtQuick
import QtQuick.Controls
import QtTest
import Solvek.Debug

// The debug console passes its switches on; its crash button is not pressed here.
Item {
    id: root

    width: 600
    height: 400

    Component {
        id: consoleComponent

        DebugConsole {}
    }

    SignalSpy {
        id: fps
        signalName: "showFps"
    }

    SignalSpy {
        id: devTools
        signalName: "showDevTools"
    }

    TestCase {
        name: "DebugConsole"
        when: windowShown

        function test_switchesArePassedOn() {
            const console = createTemporaryObject(consoleComponent, root)
            fps.target = console
            devTools.target = console
            console.open()
            tryCompare(console, "opened", true)
            mouseClick(findChild(console, "debugShowFps"))
            compare(fps.count, 1)
            compare(fps.signalArguments[0][0], true)
            mouseClick(findChild(console, "debugShowFps"))
            compare(fps.signalArguments[1][0], false)
            mouseClick(findChild(console, "debugDevTools"))
            compare(devTools.count, 1)
            compare(devTools.signalArguments[0][0], true)
            verify(findChild(console, "debugCrash") !== null)
        }
    }
}
