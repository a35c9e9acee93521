pragma ComponentBehavior: Bound

import QtQuick
import Qt.labs.qmlmodels

// The delegate of a message list: one per kind of row (the type role), so that a row builds
// only what its kind shows. A kind the list does not make gets an empty row.
DelegateChooser {
    id: chooser

    // What the rows share with the page that shows them.
    property MessageRowHost host: null

    role: "type"

    DelegateChoice {
        roleValue: "text"

        ChatMessageDelegate {
            host: chooser.host
        }
    }
    DelegateChoice {
        roleValue: "section"

        ChatEventDelegate {
            host: chooser.host
        }
    }
    DelegateChoice {
        roleValue: "event"

        ChatEventDelegate {
            host: chooser.host
        }
    }
    DelegateChoice {
        roleValue: "chatvideocall"

        ChatVideoCallMessageDelegate {
            host: chooser.host
        }
    }
    DelegateChoice {
        roleValue: "delete"

        DeletedMessageDelegate {
            host: chooser.host
        }
    }
    DelegateChoice {
        roleValue: "geoposition"

        GeoMessageDelegate {
            host: chooser.host
        }
    }
    DelegateChoice {
        roleValue: "contact"

        ContactMessageDelegate {
            host: chooser.host
        }
    }
    DelegateChoice {
        roleValue: "file"

        FileMessageDelegate {
            host: chooser.host
        }
    }
    DelegateChoice {
        roleValue: "media"

        MediaMessageDelegate {
            host: chooser.host
        }
    }
    DelegateChoice {
        roleValue: "voice"

        VoiceMessageDelegate {
            host: chooser.host
        }
    }
    DelegateChoice {
        roleValue: "poll"

        PollDelegate {
            host: chooser.host
        }
    }
    DelegateChoice {
        roleValue: "videocall"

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
