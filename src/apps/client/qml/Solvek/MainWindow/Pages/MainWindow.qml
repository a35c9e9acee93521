pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme

// The main page: the navigation rail and the page of the chosen tab. The feature pages
// fill the tabs; until they do, each tab shows its empty state.
Item {
    id: page

    property int currentTab: 0
    property bool active: true
    readonly property var tabs: [
        { icon: "icons/chat", title: qsTr("Чаты"), empty: qsTr("Здесь появятся ваши чаты"),
          hint: qsTr("Начните разговор с коллегой или создайте группу") },
        { icon: "icons/contacts", title: qsTr("Контакты"), empty: qsTr("Контактов пока нет"),
          hint: qsTr("Сотрудники и личные контакты появятся здесь после входа") },
        { icon: "icons/call-log", title: qsTr("Звонки"), empty: qsTr("История звонков пуста"),
          hint: qsTr("Здесь будут входящие, исходящие и пропущенные звонки") },
        { icon: "icons/dialpad", title: qsTr("Набор номера"), empty: qsTr("Наберите номер"),
          hint: qsTr("Позвоните по номеру телефона или SIP-адресу") },
        { icon: "icons/settings", title: qsTr("Настройки"), empty: qsTr("Настройки"),
          hint: qsTr("Выберите раздел слева") }
    ]
    readonly property string headerText: qsTr("Kavro Solvek") + " — " + tabs[currentTab].title

    signal hide
    signal toggleFullscreen(bool on)
    signal showFps(bool enabled)

    function resetActive(active: bool) {
        page.active = active
    }

    Rectangle {
        id: rail

        width: Theme.scale(64)
        height: parent.height
        color: Theme.colors.sidebar

        ColumnLayout {
            anchors.fill: parent
            anchors.topMargin: Theme.largeSpacing
            anchors.bottomMargin: Theme.largeSpacing
            spacing: Theme.spacing

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: Theme.largeSpacing
                width: Theme.scale(36)
                height: width
                radius: Theme.largeRadius
                color: Theme.colors.accent

                Text {
                    anchors.centerIn: parent
                    text: "K"
                    color: "white"
                    font: Theme.fonts.title
                }
            }

            Repeater {
                model: page.tabs.length - 1

                RailButton {
                    required property int index

                    Layout.alignment: Qt.AlignHCenter
                    iconName: page.tabs[index].icon
                    toolTip: page.tabs[index].title
                    checked: page.currentTab === index
                    onClicked: page.currentTab = index
                }
            }

            Item {
                Layout.fillHeight: true
            }

            RailButton {
                Layout.alignment: Qt.AlignHCenter
                iconName: page.tabs[page.tabs.length - 1].icon
                toolTip: page.tabs[page.tabs.length - 1].title
                checked: page.currentTab === page.tabs.length - 1
                onClicked: page.currentTab = page.tabs.length - 1
            }
        }
    }

    SidebarPage {
        anchors.left: rail.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        title: page.tabs[page.currentTab].title
        subtitle: page.tabs[page.currentTab].title
        showAvatar: false

        sidebarContentItem: [
            SearchField {
                id: search

                anchors.left: parent.left
                anchors.right: parent.right
            },
            Column {
                anchors.top: search.bottom
                anchors.topMargin: Theme.hugeSpacing
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: Theme.largeSpacing
                spacing: Theme.spacing

                Icon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Theme.scale(48)
                    height: Theme.scale(48)
                    name: page.tabs[page.currentTab].icon
                    color: Theme.colors.disabledContent
                }

                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: page.tabs[page.currentTab].empty
                    font: Theme.fonts.emptyChatTitle
                }

                Hint {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: page.tabs[page.currentTab].hint
                }
            }
        ]

        Column {
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Theme.hugeSpacing, Theme.scale(360))
            spacing: Theme.largeSpacing

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Theme.scale(96)
                height: width
                radius: width / 2
                color: Theme.colors.secondarySurface

                Icon {
                    anchors.centerIn: parent
                    width: Theme.scale(48)
                    height: Theme.scale(48)
                    name: page.tabs[page.currentTab].icon
                    color: Theme.colors.accent
                }
            }

            Label {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: page.tabs[page.currentTab].empty
                font: Theme.fonts.emptyChatTitle
            }

            Label {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: page.tabs[page.currentTab].hint
                font: Theme.fonts.emptyChatDescription
                color: Theme.colors.secondaryText
            }
        }
    }
}
