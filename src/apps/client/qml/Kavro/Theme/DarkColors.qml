import QtQuick

ThemePalette {
    white: "#ffffff"
    black: "#37474f"
    darkGrey: "#78838e"
    lightBlue: Qt.rgba(0.21, 0.58, 0.91, 0.32)
    lightGrey: Qt.rgba(0.64, 0.68, 0.72, 0.28)
    lightRed: Qt.rgba(1.0, 0.42, 0.42, 0.32)
    text: "#edf2f7"
    secondaryText: "#9aa4ad"
    tertiaryText: secondaryText
    helperText: "#7f8b95"
    disabledContent: "#6d7882"
    filledButtonDisabledText: disabledContent
    accent: "#3594e8"
    accentHover: "#3a9ff7"
    accentPress: "#208be9"
    accentNegative: "#e84e4c"
    accentPositive: "#5cb85f"
    accentWarning: "#ffa31a"
    searchMatchBackground: "#d60088ff"
    connectionBanner: "#2b333b"
    connectionBannerText: text
    primarySurface: "#192128"
    secondarySurface: "#232d35"
    secondaryPressed: sidebar
    contactSurface: secondarySurface
    sectionSeparator: border
    listSurface: primarySurface
    listSectionSurface: primarySurface
    listItemHover: secondarySurface
    listItemSelected: "#303943"
    messageStatusText: secondaryText
    messageSelection: highlight
    incomingMessageBubble: "#1f3444"
    incomingMessageBubbleBorder: Qt.rgba(1.0, 1.0, 1.0, 0.08)
    outgoingMessageBubble: "#17324a"
    outgoingMessageBubbleBorder: Qt.rgba(0.3, 0.64, 1.0, 0.22)
    faxOrSmsMessageBubble: "#3a3220"
    faxOrSmsMessageBubbleBorder: Qt.rgba(1.0, 0.78, 0.33, 0.18)
    pollOptionSurface: Qt.rgba(1.0, 1.0, 1.0, 0.07)
    pollOptionHover: Qt.rgba(1.0, 1.0, 1.0, 0.11)
    pollOptionPressed: Qt.rgba(1.0, 1.0, 1.0, 0.15)
    messagePanelPreviewSurface: Qt.rgba(1.0, 1.0, 1.0, 0.10)
    mediaControlOverlay: Qt.rgba(0.07, 0.11, 0.14, 0.58)
    fileActionButtonSurface: accent
    avatarEditOverlay: lightBlue
    inputSurface: secondarySurface
    inputBorderIdle: borderField
    controlBorderIdle: borderField
    tooltipSurface: "#4a5966"
    tooltipText: "#ffffff"
    tooltipHover: Qt.rgba(1.0, 1.0, 1.0, 0.12)
    elevatedPopupBorder: border
    sliderInactive: disabledContent
    modalOverlay: Qt.rgba(0, 0, 0, 0.2)
    border: "#3a4650"
    borderOnWhite: Qt.rgba(1.0, 1.0, 1.0, 0.12)
    borderOnBlack: Qt.rgba(1.0, 1.0, 1.0, 0.08)
    borderField: Qt.rgba(1.0, 1.0, 1.0, 0.18)
    borderDark: "#51575c"
    dialer: primarySurface
    highlight: "#263f54"
    sidebar: "#33393d"
    icons: "#969da3"
    toolButtonIconHover: "#aeb7be"
    toolButtonIconPressed: text
    background: "#1f252a"
    dialerButtonSurface: secondarySurface
    dialerButtonHover: connectionBanner
    dialerButtonPressed: secondaryPressed
    dialerButtonBorder: "#51575c"
    dialerText: icons
    dialerMutedText: disabledContent
    dialerPlaceholderText: helperText
    dialerSeparator: "#404448"
    dialerPopupBackground: secondarySurface
    dialerPopupSectionBackground: primarySurface
    dialerPopupBorder: "#51575c"
    dialerPopupSeparator: "#707070"
    dialerSidePanelBorder: dialerSeparator
    dialerSearchMatchText: text
    dialerToggleChecked: "#919191"
    callControlSurface: "#202d36"
    callControlBorder: "#50575d"
    callControlSeparator: "#172129"
    callPositivePressed: "#3fb044"
    callPositiveHover: "#54b457"
    callNegativePressed: "#e21c17"
    callNegativeHover: "#ed3f3b"
    emojiPanelHover: secondaryPressed
    reactionSurface: secondaryPressed
    reactionButtonSurface: secondarySurface
    reactionButtonBorder: Qt.rgba(1.0, 1.0, 1.0, 0.14)
}
