import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils
import Kavro.Components
import Solvek.Composer

// The shared components with sample data.
Window {
    width: 1040
    height: 700
    title: qsTr("Компоненты")
    color: Theme.colors.background

    ListModel {
        id: tags

        ListElement {
            name: "Анна Смирнова"
        }
        ListElement {
            name: "Отдел продаж"
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: Theme.largeSpacing
        spacing: Theme.largeSpacing

        // A chat list.
        Rectangle {
            Layout.preferredWidth: 340
            Layout.fillHeight: true
            color: Theme.colors.listSurface
            radius: Theme.largeRadius
            clip: true

            Column {
                anchors.fill: parent

                SearchField {
                    width: parent.width
                }

                ConversationSection {
                    width: parent.width
                    text: qsTr("Сегодня")
                }

                ConversationDelegate {
                    width: parent.width
                    text: "Анна Смирнова"
                    contactId: "u-anna"
                    initials: "АС"
                    status: Utils.Online
                    time: "12:40"
                    lastMessage: "Созвонимся после обеда?"
                    unreadCount: 3
                    lastMessageStatus: Utils.Unknown
                }

                ConversationDelegate {
                    width: parent.width
                    text: "Отдел продаж"
                    contactId: "c-sales"
                    chatType: Utils.Group
                    time: "11:02"
                    from: "Игорь:"
                    lastMessage: "Отчёт за квартал готов"
                    isPinned: true
                    lastMessageStatus: Utils.Read
                    highlighted: true
                }

                ConversationDelegate {
                    width: parent.width
                    text: "Новости компании"
                    contactId: "c-news"
                    chatType: Utils.Channel
                    time: "09:15"
                    lastMessage: "Офис закрыт в пятницу"
                    isMuted: true
                    unreadCount: 12
                    lastMessageIconType: Utils.PollIcon
                }

                ConversationDelegate {
                    width: parent.width
                    text: "Пётр Иванов"
                    contactId: "u-petr"
                    initials: "ПИ"
                    status: Utils.Away
                    time: "вчера"
                    lastMessage: "Голосовое сообщение"
                    lastMessageIconType: Utils.VoiceIcon
                    lastMessageStatus: Utils.Delivered
                    isMentioned: true
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: Theme.largeSpacing

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: card.implicitHeight
                color: Theme.colors.primarySurface
                radius: Theme.largeRadius

                CardHeader {
                    id: card

                    anchors.fill: parent
                    title: "Анна Смирнова"
                    description: qsTr("Менеджер по работе с клиентами")
                    initials: "АС"
                    contactId: "u-anna"
                    avatarSize: 72
                    status: Utils.Online
                    showStatus: true
                }
            }

            RowLayout {
                spacing: Theme.largeSpacing

                ChatAvatar {
                    initials: "ЕК"
                    contactId: "u-elena"
                    status: Utils.Occupied
                    showStatus: true
                }

                ChatAvatar {
                    type: Utils.Group
                    contactId: "c-team"
                }

                ChatAvatar {
                    isFavorite: true
                    contactId: "fav"
                }

                ChatAvatar {
                    type: Utils.Channel
                    contactId: "c-channel"
                }

                Badge {
                    text: "7"
                }

                Badge {
                    text: "128"
                }

                DeliveryStatusIcon {
                    status: Utils.Sending
                }

                DeliveryStatusIcon {
                    status: Utils.Read
                }

                DeliveryStatusIcon {
                    status: Utils.Failed
                }

                BetaLabel {}

                CircularProgressBar {
                    size: 32
                    value: 0.65
                    color: Theme.colors.accent
                    bgColor: Theme.colors.border
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                color: Theme.colors.primarySurface
                radius: Theme.largeRadius

                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: Theme.largeSpacing
                    spacing: Theme.spacing

                    Bubble {
                        outgoing: false

                        Label {
                            text: "Добрый день! Пришлите, пожалуйста, договор."
                        }
                    }

                    MessageDelegate {
                        Layout.fillWidth: true
                        text: "Отправил на почту, проверьте, пожалуйста."
                        statusItems: [
                            Text {
                                text: "12:41"
                                font: Theme.fonts.prettySmallText
                                color: Theme.colors.messageStatusText
                            },
                            DeliveryStatusIcon {
                                status: Utils.Read
                            }
                        ]
                    }

                    Player {
                        Layout.fillWidth: true
                        leftPadding: 0
                        rightPadding: 0
                        isDownloaded: true
                        duration: 42000
                        waveform: [0.1, 0.3, 0.6, 0.9, 0.5, 0.4, 0.8, 0.2, 0.3, 0.7, 1.0, 0.6, 0.3, 0.2, 0.5,
                            0.8, 0.9, 0.4, 0.2, 0.1, 0.3, 0.6, 0.7, 0.4, 0.2, 0.5, 0.9, 0.6, 0.3, 0.1]
                    }

                    Item {
                        Layout.fillHeight: true
                    }

                    TagSearchField {
                        Layout.fillWidth: true
                        model: tags
                    }

                    MessageInput {
                        Layout.fillWidth: true
                        isSms: false
                        chatAvailable: true
                        voiceAvailable: true
                    }
                }
            }
        }
    }
}
