import Kavro.Settings.Migrations

SettingsMigration {
    RenameKey {
        from: "floatingWidgetPosition"
        to: "FloatingWidgetPosition"
    }

    RemoveGroup {
        group: "Role"
    }

    RemoveGroup {
        group: "Fax"
    }

    RenameKey {
        from: "Chat/SendChatMessageKeySequence"
        to: "Chat/SendKey"
    }

    RenameKey {
        from: "Chat/ShowChatChannelNotice"
        to: "Chat/ChannelNotice"
    }

    RenameKey {
        from: "Chat/ShowChatGroupNotice"
        to: "Chat/GroupNotice"
    }

    RenameKey {
        from: "Chat/ShowChatPrivateNotice"
        to: "Chat/PrivateNotice"
    }

    RenameKey {
        from: "Chat/ShowWebPagePreview"
        to: "Chat/WebPagePreview"
    }

    ChangeValue {
        key: "Chat/SendKey"
        oldValue: "Shift+&"
        value: "Ctrl+Enter"
    }

    RemoveKey {
        key: "Dialogs/ShowHistoryHideDialog"
    }

    RemoveKey {
        key: "Dialogs/ShowRemoveMemberHideDialog"
    }

    RenameKey {
        from: "Dialogs/ShowAppCloseDialog"
        to: "Dialogs/AppClose"
    }

    RenameKey {
        from: "Dialogs/ShowEscDropCallDialog"
        to: "Dialogs/EscDropCall"
    }

    RenameKey {
        from: "Dialogs/ShowLeaveConversationDialog"
        to: "Dialogs/LeaveConversation"
    }

    RenameKey {
        from: "Dialogs/ShowTransferCallDialog"
        to: "Dialogs/TransferCall"
    }

    RenameKey {
        from: "Dialogs/ShowUserChangeDialog"
        to: "Dialogs/UserChange"
    }

    RemoveKey {
        key: "Video/Quality"
    }

    RemoveKey {
        key: "Video/Codecs"
    }

    RenameKey {
        from: "Sound/ACG"
        to: "Sound/AGC"
    }

    RenameKey {
        from: "Sound/Email"
        to: "Email"
    }

    RenameKey {
        from: "Sound/EmailNotificationType"
        to: "EmailNotificationType"
    }

    RenameKey {
        from: "Sound/Notify"
        to: "Sound/NotifyIncomingMessage"
    }
}
