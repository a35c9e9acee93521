import QtQuick

// The auto-attendant in the scene "schedule".
AutoAttendantScene {
    scene: "schedule"
}
