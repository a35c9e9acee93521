import QtQuick

// The floating window of a call in talk.
FloatingScene {
    demoRow: 0
}
