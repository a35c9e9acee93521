import QtQuick

ThemePalette {
    white: "#ffffff"
    black: "#37474f"
    darkGrey: "#78838e"
    lightBlue: Qt.rgba(0.12, 0.53, 0.9, 0.5)
    lightGrey: Qt.rgba(0.59, 0.62, 0.64, 0.5)
    lightRed: Qt.rgba(0.68, 0.17, 0.16, 0.5)
    text: "#37474f"
    secondaryText: "#78838e"
    tertiaryText: "#8d9599"
    helperText: "#a3a6a8"
    disabledContent: "#a3a6a8"
    filledButtonDisabledText: "#ffffff"
    accent: "#1e88e5"
    accentHover: "#2293f6"
    accentPress: "#167eda"
    accentNegative: "#e53935"
    accentPositive: "#4caf50"
    accentWarning: "#ff9800"
    searchMatchBackground: "#d60088ff"
    connectionBanner: darkGrey
    connectionBannerText: "#ffffff"
    primarySurface: "#ffffff"
    secondarySurface: "#f0f3f5"
    secondaryPressed: "#eeeeee"
    contactSurface: "#f0f0f0"
    sectionSeparator: "#d7dde3"
    listSurface: background
    listSectionSurface: background
    listItemHover: secondarySurface
    listItemSelected: primarySurface
    messageStatusText: "#99968d"
    messageSelection: "#bee6fa"
    incomingMessageBubble: secondarySurface
    incomingMessageBubbleBorder: Qt.rgba(0, 0, 0, 0.15)
    outgoingMessageBubble: "#d6ecff"
    outgoingMessageBubbleBorder: Qt.rgba(0, 0.38, 0.71, 0.2)
    faxOrSmsMessageBubble: "#faf0cd"
    faxOrSmsMessageBubbleBorder: Qt.rgba(0.36, 0.35, 0.3, 0.15)
    pollOptionSurface: "#1F243C52"
    pollOptionHover: Qt.darker(pollOptionSurface, 3)
    pollOptionPressed: Qt.darker("#40243C52")
    messagePanelPreviewSurface: "#66000000"
    mediaControlOverlay: Qt.rgba(0, 0, 0, 0.6)
    fileActionButtonSurface: mediaControlOverlay
    avatarEditOverlay: Qt.rgba(0, 0, 0, 0.5)
    inputSurface: primarySurface
    inputBorderIdle: "#a3a6a8"
    controlBorderIdle: "#999999"
    tooltipSurface: dialer
    tooltipText: "#ffffff"
    tooltipHover: Qt.rgba(1.0, 1.0, 1.0, 0.1)
    elevatedPopupBorder: "transparent"
    sliderInactive: "#c0c0c0"
    modalOverlay: Qt.rgba(0, 0, 0, 0.2)
    border: "#d3dae0"
    borderOnWhite: Qt.rgba(0.14, 0.23, 0.32, 0.12)
    borderOnBlack: Qt.rgba(0.18, 0.21, 0.24, 0.08)
    borderField: Qt.rgba(0.18, 0.29, 0.4, 0.2)
    borderDark: "#51575c"
    dialer: "#262729"
    highlight: "#d7edfb"
    sidebar: "#33393d"
    icons: "#969da3"
    toolButtonIconHover: darkGrey
    toolButtonIconPressed: Qt.darker(darkGrey)
    background: "#e4e8eb"
    dialerButtonSurface: "#f8fafc"
    dialerButtonHover: "#eef3f7"
    dialerButtonPressed: "#e4ebf1"
    dialerButtonBorder: "#c3ccd4"
    dialerText: text
    dialerMutedText: icons
    dialerPlaceholderText: Qt.rgba(0.59, 0.62, 0.64, 0.6)
    dialerSeparator: border
    dialerPopupBackground: primarySurface
    dialerPopupSectionBackground: secondarySurface
    dialerPopupBorder: border
    dialerPopupSeparator: border
    dialerSidePanelBorder: border
    dialerSearchMatchText: accent
    dialerToggleChecked: "#919191"
    callControlSurface: secondarySurface
    callControlBorder: background
    callControlSeparator: primarySurface
    callPositivePressed: "#3fb044"
    callPositiveHover: "#54b457"
    callNegativePressed: "#e21c17"
    callNegativeHover: "#ed3f3b"
    emojiPanelHover: Qt.rgba(0, 0, 0, 0.1)
    reactionSurface: Qt.rgba(0, 0, 0, 0.1)
    reactionButtonSurface: primarySurface
    reactionButtonBorder: Qt.rgba(0, 0, 0, 0.1)
}
