import QtQuick

// What the device check reads of a device list (a microphone or a speaker model), with the
// rows the test appends; commands are recorded as "populate", "index(1)" ...
ListModel {
    id: devices

    property real deviceLevel: 50
    property int currentDeviceIndex: 0
    property bool nullDevice: false
    property bool soundSettingsAltered: false
    property bool visible: false
    property int meterMicLevel: 0
    property bool playing: false
    property var requests: []

    function record(request) { devices.requests = devices.requests.concat([request]) }

    function populate() { record("populate") }
    function installCurrentDevice() { record("install") }
    function updateDeviceCurrentIndex(i) { record("index(" + i + ")") }
    function clearMicDeviceMeter() { record("clearMeter") }
    function handleTestSound() { record("testSound") }

    ListElement { name: "Устройство по умолчанию" }
    ListElement { name: "Гарнитура" }
}
