import QtQuick

// The auto-attendant in the scene "load".
AutoAttendantScene {
    scene: "load"
}
