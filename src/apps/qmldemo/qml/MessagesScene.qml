import QtQuick
import QtQuick.Window
import Kavro.Theme
import Solvek.Chat.Components
import Solvek.Composer
import Solvek.Conversations

// An open group chat drawn from fixed role values, newest at the bottom: yesterday's day
// caption, a picture and a file, today's caption, a read text with its read marks and a
// reaction, a poll after the user's vote, a voice message, the unread marker and an unread
// text; beside it the composer with a draft and under it the other kinds of rows: a chat
// event, the chat's meeting, a meeting invitation, a place, a contact and a deleted message.
Window {
    id: window

    width: 1100
    height: 940
    color: Theme.colors.background

    // The rows' list, bound to no chat: nothing they ask of it happens in a picture.
    MessageListModel {
        id: sink
    }

    Column {
        x: 10
        y: 10
        width: 620
        spacing: Theme.smallSpacing

        ChatEventDelegate {
            width: parent.width
            index: 8
            identifier: "date"
            type: MessageKind.Section
            text: "Вчера"
            model: ({})
            messages: sink
        }
        MediaMessageDelegate {
            width: parent.width
            index: 7
            identifier: "101"
            type: MessageKind.Media
            text: ""
            multiUser: true
            messages: sink
            model: ({ outgoing: false, first: true, sender: "Алиса Арчер", time: "18:02",
                    mediaWidth: 320, mediaHeight: 180, mediaSource: "qrc:/assets/images/onboard/frame1.svg",
                    reactions: [] })
        }
        FileMessageDelegate {
            width: parent.width
            index: 6
            identifier: "102"
            type: MessageKind.File
            text: "Отчёт за квартал.pdf"
            multiUser: true
            messages: sink
            model: ({ outgoing: true, status: 3, time: "18:10", extendedText: "1,5 МБ",
                    isDownloaded: true, reactions: [] })
        }
        ChatEventDelegate {
            width: parent.width
            index: 5
            identifier: "date"
            type: MessageKind.Section
            text: "Сегодня"
            model: ({})
            messages: sink
        }
        ChatMessageDelegate {
            width: parent.width
            index: 4
            identifier: "103"
            type: MessageKind.Text
            text: "Созвон в <b>15:00</b>, ссылка в календаре"
            multiUser: true
            messages: sink
            model: ({ outgoing: true, status: 3, time: "10:15", allowReaction: true,
                    reactions: [{ emoji: "👍", count: 2, mine: false }],
                    markReadMembers: [{ name: "Боб", initials: "Б" }, { name: "Кэрол", initials: "К" }] })
        }
        PollDelegate {
            width: parent.width
            index: 3
            identifier: "104"
            type: MessageKind.Poll
            text: "Куда идём обедать?"
            multiUser: true
            messages: sink
            model: ({ outgoing: false, first: true, sender: "Боб Бейкер", time: "11:30",
                    pollVoted: 3, pollHasMyVote: true, reactions: [],
                    pollOptions: [{ index: 0, text: "Столовая", votes: 2, mine: true, percent: 67 },
                                  { index: 1, text: "Кафе", votes: 1, mine: false, percent: 33 }] })
        }
        VoiceMessageDelegate {
            width: parent.width
            index: 2
            identifier: "105"
            type: MessageKind.Voice
            text: ""
            multiUser: true
            messages: sink
            model: ({ outgoing: false, first: true, sender: "Кэрол Карпентер", time: "12:05",
                    duration: 14000, reactions: [],
                    voiceWaveform: [0.2, 0.5, 0.8, 0.4, 0.9, 0.6, 0.3, 0.7, 0.5, 0.2, 0.4, 0.8,
                                    0.6, 0.3, 0.5, 0.9, 0.7, 0.4, 0.2, 0.6, 0.8, 0.5, 0.3, 0.4] })
        }
        ChatEventDelegate {
            width: parent.width
            index: 1
            identifier: "new"
            type: MessageKind.Section
            text: "Новые сообщения"
            model: ({})
            messages: sink
        }
        ChatMessageDelegate {
            width: parent.width
            index: 0
            identifier: "106"
            type: MessageKind.Text
            text: "Я буду на пять минут позже"
            multiUser: true
            messages: sink
            model: ({ outgoing: false, first: true, sender: "Боб Бейкер", time: "14:52",
                    reactions: [] })
        }
    }

    Column {
        x: 640
        y: 120
        width: 450
        spacing: Theme.smallSpacing

        ChatEventDelegate {
            width: parent.width
            index: 5
            identifier: "110"
            type: MessageKind.Event
            text: "Алиса Арчер добавила в чат Кэрол Карпентер"
            model: ({})
            messages: sink
        }
        ChatVideoCallMessageDelegate {
            width: parent.width
            index: 4
            identifier: "111"
            type: MessageKind.ChatVideoCall
            text: ""
            messages: sink
            model: ({ videoCallActive: true, time: "13:00" })
        }
        VideoCallMessageDelegate {
            width: parent.width
            index: 3
            identifier: "112"
            type: MessageKind.VideoCall
            text: "https://meet.example/j/4711"
            multiUser: true
            messages: sink
            model: ({ outgoing: false, first: true, sender: "Боб Бейкер", time: "13:01",
                    reactions: [] })
        }
        GeoMessageDelegate {
            width: parent.width
            index: 2
            identifier: "113"
            type: MessageKind.Geoposition
            text: "Тверская улица, 1"
            multiUser: true
            messages: sink
            model: ({ outgoing: false, first: true, sender: "Алиса Арчер", time: "13:20",
                    extendedText: "55.7575, 37.6130", reactions: [] })
        }
        ContactMessageDelegate {
            width: parent.width
            index: 1
            identifier: "114"
            type: MessageKind.Contact
            text: "Кэрол Карпентер"
            messages: sink
            model: ({ outgoing: true, status: 2, time: "13:24", extendedText: "+7 900 000-00-03",
                    reactions: [] })
        }
        DeletedMessageDelegate {
            width: parent.width
            index: 0
            identifier: "115"
            type: MessageKind.Deleted
            text: "Сообщение удалено"
            multiUser: true
            messages: sink
            model: ({ outgoing: false, first: true, sender: "Боб Бейкер", time: "13:30",
                    reactions: [] })
        }
    }

    ChatInput {
        x: 640
        y: 10
        width: 410
        textFormattingEnabled: true
        Component.onCompleted: input.insertText(0, "Хорошо, начнём без тебя")
    }
}
