import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl

// The icon and text of a button, menu item, delegate or tab, laid out as Qt's IconLabel lays
// them out. That one reads its text as rich text and, in this Qt, resolves an image in it
// without a QML context and crashes; here the text is plain, so names, reactions and poll
// options show as they stand and load nothing.
Item {
    id: root

    // The control's icon (name, source, width, height, color, cache).
    property var icon: null
    property string text
    property font font
    property color color
    property int display: T.AbstractButton.TextBesideIcon
    property real spacing: 0
    property bool mirrored: false
    property int alignment: Qt.AlignCenter
    property real topPadding: 0
    property real leftPadding: 0
    property real rightPadding: 0
    property real bottomPadding: 0
    property int maximumLineCount: 3

    readonly property bool iconShown: display !== T.AbstractButton.TextOnly && !!icon
        && (String(icon.name) !== "" || String(icon.source) !== "")
    readonly property bool textShown: display !== T.AbstractButton.IconOnly && text !== ""
    readonly property bool under: display === T.AbstractButton.TextUnderIcon && iconShown
        && textShown
    readonly property bool beside: !under && iconShown && textShown

    readonly property real availableWidth: Math.max(0, width - leftPadding - rightPadding)
    readonly property real availableHeight: Math.max(0, height - topPadding - bottomPadding)
    readonly property real iconWidth: iconShown ? image.width : 0
    readonly property real iconHeight: iconShown ? image.height : 0
    readonly property real textWidth: !textShown ? 0
        : Math.max(0, Math.min(label.implicitWidth,
            beside ? availableWidth - iconWidth - spacing : availableWidth))
    readonly property real contentWidth: beside ? iconWidth + spacing + textWidth
        : Math.max(iconWidth, textWidth)
    readonly property real contentHeight: under ? iconHeight + spacing + label.implicitHeight
        : Math.max(iconHeight, textShown ? label.implicitHeight : 0)

    // Mirroring swaps left and right, as for the control's own layout.
    readonly property int horizontal: {
        const h = alignment & Qt.AlignHorizontal_Mask
        if (h & Qt.AlignLeft)
            return mirrored ? Qt.AlignRight : Qt.AlignLeft
        if (h & Qt.AlignRight)
            return mirrored ? Qt.AlignLeft : Qt.AlignRight
        return Qt.AlignHCenter
    }
    // Unrounded, as Qt's label places them.
    readonly property real contentX: horizontal === Qt.AlignLeft ? leftPadding
        : horizontal === Qt.AlignRight ? width - rightPadding - contentWidth
        : leftPadding + (availableWidth - contentWidth) / 2
    readonly property real contentY: {
        const v = alignment & Qt.AlignVertical_Mask
        return v & Qt.AlignTop ? topPadding
            : v & Qt.AlignBottom ? height - bottomPadding - contentHeight
            : topPadding + (availableHeight - contentHeight) / 2
    }

    implicitWidth: leftPadding + rightPadding + (beside
        ? iconWidth + spacing + label.implicitWidth
        : Math.max(iconWidth, textShown ? label.implicitWidth : 0))
    implicitHeight: topPadding + bottomPadding + (under
        ? iconHeight + spacing + label.implicitHeight
        : Math.max(iconHeight, textShown ? label.implicitHeight : 0))

    IconImage {
        id: image

        visible: root.iconShown
        width: root.icon ? root.icon.width : 0
        height: root.icon ? root.icon.height : 0
        x: root.beside && root.mirrored ? root.contentX + root.contentWidth - width
            : root.beside ? root.contentX
            : root.contentX + (root.contentWidth - width) / 2
        y: root.under ? root.contentY : root.contentY + (root.contentHeight - height) / 2
        name: root.iconShown ? root.icon.name : ""
        // A relative address is resolved where the control was written (the label is the
        // control's content item), as Qt's own label resolves it, not in this file.
        source: !root.iconShown ? ""
            : root.parent ? Qt.resolvedUrl(root.icon.source, root.parent) : root.icon.source
        color: root.icon ? root.icon.color : "transparent"
        cache: root.icon ? root.icon.cache : true
        sourceSize.width: width
        sourceSize.height: height
    }

    Text {
        id: label

        visible: root.textShown
        width: root.textWidth
        x: root.beside && !root.mirrored ? root.contentX + root.contentWidth - width
            : root.beside ? root.contentX
            : root.contentX + (root.contentWidth - width) / 2
        y: root.under ? root.contentY + root.iconHeight + root.spacing
            : root.contentY + (root.contentHeight - height) / 2
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        color: root.color
        elide: Text.ElideRight
        // A control's label is a line or two: a name of thousands of lines is cut, not drawn.
        maximumLineCount: root.maximumLineCount
        horizontalAlignment: root.horizontal === Qt.AlignLeft ? Text.AlignLeft
            : root.horizontal === Qt.AlignRight ? Text.AlignRight : Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
