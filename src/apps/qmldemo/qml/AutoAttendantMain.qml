import QtQuick

// The auto-attendant in the scene "main".
AutoAttendantScene {
    scene: "main"
}
