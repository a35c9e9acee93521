pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Solvek.CallLog

// The day captions of a bound list, and the card's lines of meeting materials: what a click
// runs in each state.
TestCase {
    id: testCase

    name: "CallLogMeeting"
    when: windowShown
    width: 600
    height: 400
    visible: true

    CallLogSections {
        id: sections
    }

    Component {
        id: listComponent

        ListView {
            width: 300
            height: 300
            model: ListModel {
                ListElement { name: "a"; section: "0" }
                ListElement { name: "b"; section: "1" }
                ListElement { name: "c"; section: "7" }
            }
            delegate: Text {
                required property string name
                text: name
            }
            section.property: "section"
            section.delegate: sections.delegate
        }
    }

    Component {
        id: materialComponent

        QtObject {
            property bool isVcsRecord: true
            property bool isTranscription: false
            property bool isSummary: false
            property bool isWaiting: false
            property bool isProcessing: false
            property bool isFailed: false
            property bool isExpired: false
            property bool isDownloadable: false
            property bool isDownloading: false
            property bool isReadyToOpen: false
            property bool isRequestAction: false
            property bool isActionEnabled: true
            property real downloadProgress: 0
            property string text: "Запись встречи 05.03.2024 с 14.07.mp4"
            property string extendedText: "00:10:00"
            property string ran: ""

            function download() { ran = "download" }
            function open() { ran = "open" }
            function cancel() { ran = "cancel" }
            function requestAction() { ran = "request" }
            function retry() { ran = "retry" }
        }
    }

    Component {
        id: lineComponent

        CallLogMaterial {
            width: 400
        }
    }

    function test_captionsNameTheDays() {
        const list = createTemporaryObject(listComponent, testCase)
        tryVerify(() => {
            const captions = []
            for (let i = 0; i < list.contentItem.children.length; ++i) {
                const child = list.contentItem.children[i]
                if (child.objectName === "callLogSection")
                    captions.push(child.text)
            }
            captions.sort()
            return JSON.stringify(captions) === JSON.stringify(["Вчера", "Давно", "Сегодня"])
        })
    }

    function test_aClickRunsTheStatesAction_data() {
        return [
            { tag: "downloadable", state: "isDownloadable", action: "download" },
            { tag: "ready", state: "isReadyToOpen", action: "open" },
            { tag: "downloading", state: "isDownloading", action: "cancel" },
            { tag: "requestable", state: "isRequestAction", action: "request" },
            { tag: "failed", state: "isFailed", action: "retry" },
            { tag: "processing", state: "isProcessing", action: "" },
            { tag: "disabled", state: "isDownloadable", action: "", disabled: true },
        ]
    }

    function test_aClickRunsTheStatesAction(data) {
        const material = createTemporaryObject(materialComponent, testCase)
        material[data.state] = true
        material.isActionEnabled = !data.disabled
        const line = createTemporaryObject(lineComponent, testCase, { material: material })
        compare(line.Accessible.name, material.text)
        compare(line.enabled, data.action !== "")
        mouseClick(line)
        compare(material.ran, data.action)
    }

    function test_aPlainCallShowsNoMeeting() {
        const meeting = createTemporaryObject(meetingComponent, testCase)
        compare(meeting.membersCount, 0)
        compare(meeting.recordsCount, 0)
        verify(!findChild(meeting, "callLogMaterialsTitle").visible)
        verify(!findChild(meeting, "callLogMembersTitle").visible)
    }

    Component {
        id: meetingComponent

        CallLogMeeting {
            width: 400
        }
    }
}
