pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Solvek.Conferences
import Solvek.Interactions

// The meetings tab of the main window: the conference rooms with search at the left, the
// selected room's card at the right, and the four meeting actions. Tests hand in their own
// rooms and gateway.
Item {
    id: tab

    property var rooms: ownRooms
    property var interactions: ownInteractions
    property bool waitingForLinkToOpen: false
    readonly property bool searching: search.text.trim() !== ""
    readonly property var current: list.currentItem ? (list.currentItem as RoomDelegate).model : null
    readonly property alias linkDialog: linkDialog
    readonly property alias audioDialog: audioDialog

    objectName: "conferencesTab"
    Accessible.name: qsTr("Встречи")

    function startVideoMeeting() {
        waitingForLinkToOpen = true
        tab.rooms.createConferenceLink()
    }

    function openAudioConference() {
        audioDialog.open()
    }

    SortConferenceModel {
        id: sorted

        sourceModel: tab.rooms
    }

    Connections {
        target: tab.rooms

        function onConferenceLinkCreated(link: string) {
            if (tab.waitingForLinkToOpen) {
                tab.waitingForLinkToOpen = false
                tab.rooms.openMeetingLink(link)
            } else {
                linkDialog.showLink(link)
            }
        }

        function onConferenceLinkFailed() {
            tab.waitingForLinkToOpen = false
            linkDialog.showError()
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            // The list keeps its width; the card takes the rest.
            Layout.preferredWidth: Theme.scale(320)
            Layout.maximumWidth: Theme.scale(320)
            Layout.fillHeight: true
            spacing: Theme.smallSpacing

            Label {
                Layout.margins: Theme.spacing
                text: qsTr("Встречи")
                font: Theme.fonts.emptyChatTitle
            }

            GridLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spacing
                Layout.rightMargin: Theme.spacing
                columns: 2

                Button {
                    objectName: "startVideoMeeting"
                    Layout.fillWidth: true
                    text: qsTr("Начать видеовстречу")
                    Accessible.name: text
                    onClicked: tab.startVideoMeeting()
                }
                Button {
                    objectName: "scheduleVideoMeeting"
                    Layout.fillWidth: true
                    visible: !tab.searching
                    text: qsTr("Запланировать видеовстречу")
                    Accessible.name: text
                    onClicked: linkDialog.open()
                }
                Button {
                    objectName: "startAudioConference"
                    Layout.fillWidth: true
                    visible: !tab.searching
                    text: qsTr("Начать аудиоконференцию")
                    Accessible.name: text
                    onClicked: tab.openAudioConference()
                }
                Button {
                    objectName: "joinByLink"
                    Layout.fillWidth: true
                    visible: !tab.searching
                    text: qsTr("Присоединиться по ссылке")
                    Accessible.name: text
                    onClicked: joinDialog.open()
                }
            }

            TextField {
                id: search

                objectName: "conferenceSearch"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spacing
                Layout.rightMargin: Theme.spacing
                placeholderText: qsTr("Поиск")
                Accessible.name: placeholderText
                onTextChanged: sorted.SetFilter(text.trim())
            }

            Label {
                Layout.leftMargin: Theme.spacing
                visible: !tab.searching && list.count > 0
                text: qsTr("Комнаты конференций")
                color: Theme.colors.secondaryText
            }

            ListView {
                id: list

                objectName: "conferenceList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: sorted
                currentIndex: count > 0 ? 0 : -1
                Accessible.name: qsTr("Комнаты конференций")
                Accessible.role: Accessible.List

                delegate: RoomDelegate {
                    onClicked: list.currentIndex = index
                    onCallRequested: contact => tab.rooms.call(contact)
                    onCallBackRequested: contact => tab.rooms.callBack(contact)
                }
            }

            Label {
                objectName: "conferencesNothingFound"
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: Theme.largeSpacing
                visible: tab.searching && list.count === 0
                text: qsTr("Ничего не найдено")
            }
        }

        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            color: Theme.colors.border
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            RoomCard {
                anchors.fill: parent
                visible: tab.current !== null
                name: tab.current ? tab.current.text : ""
                roomNumber: tab.current ? tab.current.roomNumber : ""
                creator: tab.current && tab.current.creator ? tab.current.creator : ""
                participants: tab.current ? tab.current.participants : 0
                hasPinCode: tab.current ? tab.current.hasPinCode : false
                availableForEmployees: tab.current ? tab.current.availableForEmployees : false
                availableForExternal: tab.current ? tab.current.availableForExternal : false
                contactsInRoom: tab.current && tab.current.contactsInRoom ? tab.current.contactsInRoom : []
                contact: tab.current && typeof tab.current.contact === "object" ? tab.current.contact : null
                onCallRequested: tab.rooms.call(tab.current.contact)
            }

            Column {
                objectName: "conferencesEmpty"
                anchors.centerIn: parent
                visible: tab.rooms.count === 0
                spacing: Theme.spacing

                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Нет комнат конференций")
                    font: Theme.fonts.emptyChatTitle
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Не создано ни одной комнаты конференций")
                    color: Theme.colors.secondaryText
                }
            }
        }
    }

    MeetingLinkDialog {
        id: linkDialog

        parent: Overlay.overlay
        onLinkRequested: tab.rooms.createConferenceLink()
        onOpenRequested: link => tab.rooms.openMeetingLink(link)
    }

    JoinMeetingDialog {
        id: joinDialog

        parent: Overlay.overlay
        rooms: tab.rooms
        onOpenRequested: link => tab.rooms.openMeetingLink(link)
    }

    AudioConferenceDialog {
        id: audioDialog

        parent: Overlay.overlay
        onCallRequested: numbers => tab.interactions.makeAudioConferenceCall(numbers)
    }

    ConferenceModel { // qmllint disable
        id: ownRooms
    }

    Interactions {
        id: ownInteractions
    }
}
