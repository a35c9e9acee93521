pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts

// A poll: its question and options, voted on through the list; a poll is never forwarded.
BaseMessageDelegate {
    id: root

    forwardAllowed: false

    PollBlock {
        Layout.fillWidth: true
        messageId: root.identifier
        title: root.text
        options: root.model.pollOptions || []
        voted: root.model.pollVoted || 0
        hasMyVote: root.model.pollHasMyVote === true
        onVote: option => root.requestVotePoll(option)
    }
}
