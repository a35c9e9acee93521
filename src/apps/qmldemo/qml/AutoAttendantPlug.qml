import QtQuick

// The auto-attendant in the scene "plug".
AutoAttendantScene {
    scene: "plug"
}
