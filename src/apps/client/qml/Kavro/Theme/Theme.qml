pragma Singleton
import QtQuick
import Kavro.Appearance

// The look of the client: colours, fonts, effects and the metrics every control and page
// is laid out with.
QtObject {
    readonly property Colors colors: Colors {}
    readonly property Fonts fonts: Fonts {}
    readonly property Effects effects: Effects {}
    // The dark theme is in use.
    readonly property bool dark: Appearance.dark

    function scale(value: real): int {
        return Scaling.scale(value)
    }

    // The address of one of the interface's pictures ("chat/mic-picture.png").
    function image(path: string): string {
        return Appearance.imageFolder + path
    }

    readonly property int maximumFlickVelocity: 15000

    readonly property int radius: Scaling.scale(4)
    readonly property int smallRadius: radius / 2
    readonly property int largeRadius: radius * 2
    readonly property int spacing: Scaling.scale(8)
    readonly property int tinySpacing: spacing / 4
    readonly property int smallSpacing: spacing / 2
    readonly property int largeSpacing: spacing * 2
    readonly property int hugeSpacing: spacing * 4
    readonly property int menuItemWidth: Scaling.scale(170)
    readonly property int menuItemHeight: Scaling.scale(30)
    readonly property int sidebarWidth: Scaling.scale(296)
    readonly property int borderWidth: Scaling.scale(1)
    readonly property int boldBorderWidth: Scaling.scale(2)
    readonly property int veryBoldBorderWidth: Scaling.scale(3)
    readonly property int implicitFieldHeight: Scaling.scale(44)
    readonly property int implicitFieldWidth: Scaling.scale(400)
    readonly property int implicitDelegateHeight: Scaling.scale(56)
    readonly property int implicitDelegateWidth: Scaling.scale(100)
    readonly property int implicitDialogHeight: Scaling.scale(520)
    readonly property int implicitDialogWidth: Scaling.scale(464)
    readonly property int pageHeaderHeight: Scaling.scale(58)
    readonly property int controlHorizontalPadding: Scaling.scale(16)
    readonly property int textAreaVerticalPadding: controlHorizontalPadding - Scaling.scale(2)
    readonly property int menuItemHorizontalPadding: spacing
    readonly property int menuVerticalPadding: Scaling.scale(4)
    readonly property int implicitButtonHeight: Scaling.scale(40)
    readonly property int implicitButtonWidth: Scaling.scale(100)
    readonly property int implicitViewHeight: Scaling.scale(400)
    readonly property int implicitViewWidth: Scaling.scale(200)
    readonly property int maxBubbleWidth: Scaling.scale(540)
    readonly property int maxBubblePromoWidth: Scaling.scale(281)
    readonly property int maxBubblePromoHeight: Scaling.scale(60)
    readonly property int maxChatWidth: Scaling.scale(760)
    readonly property int maxChatEventWidth: Scaling.scale(415)
    readonly property int iconSize: Scaling.scale(24)
    readonly property int smallIconSize: Scaling.scale(16)
    readonly property int promoIconSize: Scaling.scale(16)
    readonly property int avatarSize: Scaling.scale(40)
}
