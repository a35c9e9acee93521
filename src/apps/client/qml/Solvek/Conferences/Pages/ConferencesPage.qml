pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils
import Solvek.Conferences
import Solvek.Interactions
import Solvek.Settings

// The meetings tab's page: the conference rooms with search at the left, the selected room's
// card at the right, and the four meeting actions; while the rooms service is asked for, a
// busy indicator; without it, its promotion; without rooms, a placeholder. The tab hands in
// the rooms, the number lists of the audio conference and the services.
Item {
    id: tab

    required property ConferenceModel rooms
    required property AbstractContactNumberModel userNumbers
    required property AbstractContactNumberModel personalNumbers
    required property Interactions interactions
    required property ServiceChecker roomService
    required property Authorization access
    required property Promotions promotions
    required property ProfileSettings settings
    property bool waitingForLinkToOpen: false
    readonly property bool searching: search.text.trim() !== ""
    readonly property var current: list.currentItem ? (list.currentItem as RoomDelegate).model : null
    readonly property alias linkDialog: linkDialog
    readonly property alias audioDialog: audioDialog
    readonly property alias joinDialog: joinDialog
    readonly property alias promoDialog: promoDialog
    readonly property bool loading: tab.roomService.busy || (tab.rooms.busy && tab.rooms.count === 0)
    // "loading", "promo", "empty" or "conferences": the first that holds.
    readonly property string pageState: tab.loading ? "loading"
        : !tab.roomService.enabled ? "promo"
        : tab.rooms.count === 0 ? "empty" : "conferences"

    objectName: "conferencesTab"
    Accessible.name: qsTr("Встречи")

    // With rooms to list, typing goes to the search at once.
    function focusSearchWhenListed() {
        if (tab.visible && tab.pageState === "conferences")
            search.forceActiveFocus()
    }

    onPageStateChanged: tab.focusSearchWhenListed()
    onVisibleChanged: tab.focusSearchWhenListed()

    function noteVideoButton() {
        tab.settings.VideoCallButtonClicked = true
    }

    function startVideoMeeting() {
        noteVideoButton()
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
                id: meetingButtons

                Layout.fillWidth: true
                Layout.leftMargin: Theme.spacing
                Layout.rightMargin: Theme.spacing
                // Two buttons a row while both keep their whole text, else one.
                columns: width >= 2 * widestButton + columnSpacing ? 2 : 1

                readonly property real widestButton: {
                    let widest = 0
                    for (let i = 0; i < children.length; ++i)
                        widest = Math.max(widest, children[i].implicitWidth)
                    return widest
                }

                Button {
                    objectName: "startVideoMeeting"
                    Layout.fillWidth: true
                    enabled: !tab.loading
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
                    enabled: !tab.loading
                    onClicked: {
                        tab.noteVideoButton()
                        linkDialog.open()
                    }
                }
                Button {
                    objectName: "startAudioConference"
                    Layout.fillWidth: true
                    visible: !tab.searching
                    enabled: !tab.loading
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
                    enabled: !tab.loading
                    onClicked: {
                        tab.noteVideoButton()
                        joinDialog.open()
                    }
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
                visible: !tab.searching && list.count > 0 && list.visible
                text: qsTr("Комнаты конференций")
                color: Theme.colors.secondaryText
            }

            ListView {
                id: list

                objectName: "conferenceList"
                visible: tab.pageState === "conferences"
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

            // Without the rooms service the list's place says what connecting them brings.
            Column {
                objectName: "conferencesConnectRooms"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spacing
                Layout.rightMargin: Theme.spacing
                Layout.topMargin: Theme.largeSpacing
                visible: tab.pageState === "promo"
                spacing: Theme.smallSpacing

                Label {
                    text: qsTr("Комнаты конференций")
                    color: Theme.colors.secondaryText
                }
                Label {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: qsTr("Подключить комнаты")
                    font: Theme.fonts.title
                }
                Label {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: qsTr("Собирайте совещания в виртуальных переговорных")
                    color: Theme.colors.secondaryText
                }
            }

            // Keeps the actions at the top while there is no list.
            Item {
                Layout.fillHeight: true
                visible: !list.visible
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
                visible: tab.pageState === "conferences" && tab.current !== null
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
                width: Math.min(parent.width - 2 * Theme.largeSpacing, Theme.scale(420))
                visible: tab.pageState === "empty"
                spacing: Theme.spacing

                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTr("Нет комнат конференций")
                    font: Theme.fonts.emptyChatTitle
                }
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTr("Не создано ни одной комнаты конференций")
                    color: Theme.colors.secondaryText
                }
                Button {
                    objectName: "conferencesCreate"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: tab.access.conferenceRoomsAccess
                    text: qsTr("Создать")
                    Accessible.name: text
                    onClicked: tab.promotions.activateConferenceLink()
                }
            }

            Column {
                objectName: "conferencesPromo"
                anchors.centerIn: parent
                width: Math.min(parent.width - 2 * Theme.largeSpacing, Theme.scale(420))
                visible: tab.pageState === "promo"
                spacing: Theme.spacing

                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTr("Виртуальные комнаты конференций")
                    font: Theme.fonts.emptyChatTitle
                }
                Button {
                    objectName: "conferencesConnect"
                    anchors.horizontalCenter: parent.horizontalCenter
                    readonly property bool mayConnect: tab.access.conferenceRoomsAccess
                        && tab.access.paidServiceAccess
                    text: mayConnect ? qsTr("Подключить") : qsTr("Подробнее")
                    Accessible.name: text
                    // Only a user who may connect the rooms is sent to where they are set up.
                    onClicked: mayConnect ? tab.promotions.activateConferenceLink()
                        : tab.promotions.activateConferenceProductLink()
                }
            }

            BusyIndicator {
                objectName: "conferencesLoading"
                anchors.centerIn: parent
                running: tab.loading
                visible: running
                Accessible.name: qsTr("Загрузка")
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
        userNumbers: tab.userNumbers
        personalNumbers: tab.personalNumbers
        onCallRequested: numbers => tab.interactions.makeAudioConferenceCall(numbers)
    }

    VideoPromoDialog {
        id: promoDialog

        parent: Overlay.overlay
        onClosedByUser: tab.settings.VideoCallPromoAvailable = false
    }

    // The video-meeting promotion, once, while the page is shown.
    readonly property bool promoWanted: tab.visible && tab.settings.VideoCallPromoAvailable
    onPromoWantedChanged: if (promoWanted) promoDialog.open()
    Component.onCompleted: {
        if (promoWanted)
            promoDialog.open()
        tab.focusSearchWhenListed()
    }
}
