import QtQuick

// Holds the one item a Repeater inside it makes on demand (a message row's read marks,
// reactions, comment...), sized by that item. A layout must never hold such an item itself:
// this Qt's layouts keep a removed child until their own next polish, and a sibling layout's
// polish can reach the child after it was deleted (a crash when a row's text and its
// optional parts change in the same frame).
Item {
    id: holder

    // The item made, set by the Repeater's itemAdded and itemRemoved.
    property Item item: null

    visible: holder.item !== null
    implicitWidth: holder.item ? holder.item.implicitWidth : 0
    implicitHeight: holder.item ? holder.item.implicitHeight : 0
}
