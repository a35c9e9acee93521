pragma ComponentBehavior: Bound

import QtQuick
import Qt.labs.qmlmodels
import Solvek.Conversations

// The delegate of a message list: one per kind of row (the type role), so that a row builds
// only what its kind shows. A kind the list does not make gets an empty row.
DelegateChooser {
    id: chooser

    // What the rows share with the page that shows them.
    property MessageRowHost host: null

    role: "type"

    DelegateChoice {
        roleValue: MessageKind.Text

        ChatMessageDelegate {
            host: chooser.host
        }
    }
    DelegateChoice {
        roleValue: MessageKind.Section

        ChatEventDelegate {
            host: chooser.host
        }
    }
    DelegateChoice {
        roleValue: MessageKind.Event

        ChatEventDelegate {
            host: chooser.host
        }
    }
    DelegateChoice {
        roleValue: MessageKind.ChatVideoCall

        ChatVideoCallMessageDelegate {
            host: chooser.host
        }
    }
    DelegateChoice {
        roleValue: MessageKind.Deleted

        DeletedMessageDelegate {
            host: chooser.host
        }
    }
    DelegateChoice {
        roleValue: MessageKind.Geoposition

        GeoMessageDelegate {
            host: chooser.host
        }
    }
    DelegateChoice {
        roleValue: MessageKind.Contact

        ContactMessageDelegate {
            host: chooser.host
        }
    }
    DelegateChoice {
        roleValue: MessageKind.File

        FileMessageDelegate {
            host: chooser.host
        }
    }
    DelegateChoice {
        roleValue: MessageKind.Media

        MediaMessageDelegate {
            host: chooser.host
        }
    }
    DelegateChoice {
        roleValue: MessageKind.Voice

        VoiceMessageDelegate {
            host: chooser.host
        }
    }
    DelegateChoice {
        roleValue: MessageKind.Poll

        PollDelegate {
            host: chooser.host
        }
    }
    DelegateChoice {
        roleValue: MessageKind.VideoCall

        VideoCallMessageDelegate {
            host: chooser.host
        }
    }
    DelegateChoice {
        MessageRow {
            visible: false
            implicitHeight: 0
        }
    }
}
