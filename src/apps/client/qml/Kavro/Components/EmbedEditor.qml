import QtQuick
import QtQuick.Controls

// An Editor without frame or padding, for editors inside other frames.
Editor {
    padding: 0
    textArea.leftPadding: 0
    textArea.rightPadding: 0
    textArea.topPadding: 0
    textArea.bottomPadding: 0
    textArea.background: null
    background: null
    ScrollBar.vertical.policy: ScrollBar.AlwaysOff
}
