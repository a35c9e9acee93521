import QtQuick

// A disc whose diameter is its radius property.
Rectangle {
    width: radius
    height: radius
}
