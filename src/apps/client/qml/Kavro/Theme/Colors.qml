import QtQuick
import Kavro.Appearance

// The colours of the interface, read from the palette of the theme in use, so that
// everything switches at once when the theme changes. white and black never change.
QtObject {
    readonly property LightColors lightColors: LightColors {}
    readonly property DarkColors darkColors: DarkColors {}
    readonly property ThemePalette palette: Appearance.dark ? darkColors : lightColors

    readonly property color white: "#ffffff"
    readonly property color black: "#37474f"
    readonly property color darkGrey: palette.darkGrey
    readonly property color lightBlue: palette.lightBlue
    readonly property color lightGrey: palette.lightGrey
    readonly property color lightRed: palette.lightRed
    readonly property color text: palette.text
    readonly property color secondaryText: palette.secondaryText
    readonly property color tertiaryText: palette.tertiaryText
    readonly property color helperText: palette.helperText
    readonly property color disabledContent: palette.disabledContent
    readonly property color filledButtonDisabledText: palette.filledButtonDisabledText
    readonly property color accent: palette.accent
    readonly property color accentHover: palette.accentHover
    readonly property color accentPress: palette.accentPress
    readonly property color accentNegative: palette.accentNegative
    readonly property color accentPositive: palette.accentPositive
    readonly property color accentWarning: palette.accentWarning
    readonly property color searchMatchBackground: palette.searchMatchBackground
    readonly property color connectionBanner: palette.connectionBanner
    readonly property color connectionBannerText: palette.connectionBannerText
    readonly property color primarySurface: palette.primarySurface
    readonly property color secondarySurface: palette.secondarySurface
    readonly property color secondaryPressed: palette.secondaryPressed
    readonly property color contactSurface: palette.contactSurface
    readonly property color sectionSeparator: palette.sectionSeparator
    readonly property color listSurface: palette.listSurface
    readonly property color listSectionSurface: palette.listSectionSurface
    readonly property color listItemHover: palette.listItemHover
    readonly property color listItemSelected: palette.listItemSelected
    readonly property color messageStatusText: palette.messageStatusText
    readonly property color messageSelection: palette.messageSelection
    readonly property color incomingMessageBubble: palette.incomingMessageBubble
    readonly property color incomingMessageBubbleBorder: palette.incomingMessageBubbleBorder
    readonly property color outgoingMessageBubble: palette.outgoingMessageBubble
    readonly property color outgoingMessageBubbleBorder: palette.outgoingMessageBubbleBorder
    readonly property color faxOrSmsMessageBubble: palette.faxOrSmsMessageBubble
    readonly property color faxOrSmsMessageBubbleBorder: palette.faxOrSmsMessageBubbleBorder
    readonly property color pollOptionSurface: palette.pollOptionSurface
    readonly property color pollOptionHover: palette.pollOptionHover
    readonly property color pollOptionPressed: palette.pollOptionPressed
    readonly property color messagePanelPreviewSurface: palette.messagePanelPreviewSurface
    readonly property color mediaControlOverlay: palette.mediaControlOverlay
    readonly property color fileActionButtonSurface: palette.fileActionButtonSurface
    readonly property color avatarEditOverlay: palette.avatarEditOverlay
    readonly property color inputSurface: palette.inputSurface
    readonly property color inputBorderIdle: palette.inputBorderIdle
    readonly property color controlBorderIdle: palette.controlBorderIdle
    readonly property color tooltipSurface: palette.tooltipSurface
    readonly property color tooltipText: palette.tooltipText
    readonly property color tooltipHover: palette.tooltipHover
    readonly property color elevatedPopupBorder: palette.elevatedPopupBorder
    readonly property color sliderInactive: palette.sliderInactive
    readonly property color modalOverlay: palette.modalOverlay
    readonly property color border: palette.border
    readonly property color borderOnWhite: palette.borderOnWhite
    readonly property color borderOnBlack: palette.borderOnBlack
    readonly property color borderField: palette.borderField
    readonly property color borderDark: palette.borderDark
    readonly property color dialer: palette.dialer
    readonly property color highlight: palette.highlight
    readonly property color sidebar: palette.sidebar
    readonly property color icons: palette.icons
    readonly property color toolButtonIconHover: palette.toolButtonIconHover
    readonly property color toolButtonIconPressed: palette.toolButtonIconPressed
    readonly property color background: palette.background
    readonly property color dialerButtonSurface: palette.dialerButtonSurface
    readonly property color dialerButtonHover: palette.dialerButtonHover
    readonly property color dialerButtonPressed: palette.dialerButtonPressed
    readonly property color dialerButtonBorder: palette.dialerButtonBorder
    readonly property color dialerText: palette.dialerText
    readonly property color dialerMutedText: palette.dialerMutedText
    readonly property color dialerPlaceholderText: palette.dialerPlaceholderText
    readonly property color dialerSeparator: palette.dialerSeparator
    readonly property color dialerPopupBackground: palette.dialerPopupBackground
    readonly property color dialerPopupSectionBackground: palette.dialerPopupSectionBackground
    readonly property color dialerPopupBorder: palette.dialerPopupBorder
    readonly property color dialerPopupSeparator: palette.dialerPopupSeparator
    readonly property color dialerSidePanelBorder: palette.dialerSidePanelBorder
    readonly property color dialerSearchMatchText: palette.dialerSearchMatchText
    readonly property color dialerToggleChecked: palette.dialerToggleChecked
    readonly property color callControlSurface: palette.callControlSurface
    readonly property color callControlBorder: palette.callControlBorder
    readonly property color callControlSeparator: palette.callControlSeparator
    readonly property color callPositivePressed: palette.callPositivePressed
    readonly property color callPositiveHover: palette.callPositiveHover
    readonly property color callNegativePressed: palette.callNegativePressed
    readonly property color callNegativeHover: palette.callNegativeHover
    readonly property color emojiPanelHover: palette.emojiPanelHover
    readonly property color reactionSurface: palette.reactionSurface
    readonly property color reactionButtonSurface: palette.reactionButtonSurface
    readonly property color reactionButtonBorder: palette.reactionButtonBorder

    // Black or white, whichever reads better on the colour.
    function contrast(color: color): color {
        const luminance = 0.299 * color.r + 0.587 * color.g + 0.114 * color.b
        return luminance > 0.5 ? Qt.rgba(0, 0, 0, 1) : Qt.rgba(1, 1, 1, 1)
    }
}
