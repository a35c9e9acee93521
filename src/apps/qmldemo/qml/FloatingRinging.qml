import QtQuick

// The floating window of a call that rings.
FloatingScene {
    demoRow: 2
}
