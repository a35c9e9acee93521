import QtQuick
import QtTest
import Kavro.Utils

// Where the main window opens from its stored position: always on a visible screen.
TestCase {
    name: "WindowGeometry"

    readonly property var screens: [Qt.rect(0, 0, 1920, 1080), Qt.rect(1920, 0, 1280, 1024)]
    readonly property rect area: Qt.rect(0, 0, 1920, 1040)

    function test_place_data() {
        return [
            { tag: "none stored: centred", position: null, size: Qt.size(800, 600),
              expected: Qt.rect(560, 220, 800, 600) },
            { tag: "inside the first screen", position: Qt.point(100, 50), size: Qt.size(800, 600),
              expected: Qt.rect(100, 50, 800, 600) },
            { tag: "on the second screen", position: Qt.point(2000, 100), size: Qt.size(800, 600),
              expected: Qt.rect(2000, 100, 800, 600) },
            { tag: "hanging off the right edge", position: Qt.point(3000, 100),
              size: Qt.size(800, 600), expected: Qt.rect(2400, 100, 800, 600) },
            { tag: "a screen that is gone", position: Qt.point(5000, 3000),
              size: Qt.size(800, 600), expected: Qt.rect(1120, 480, 800, 600) },
            { tag: "above and left of everything", position: Qt.point(-4000, -300),
              size: Qt.size(800, 600), expected: Qt.rect(0, 0, 800, 600) },
            { tag: "larger than its screen", position: Qt.point(2000, 10),
              size: Qt.size(1600, 1200), expected: Qt.rect(1920, 0, 1280, 1024) },
        ]
    }

    function test_place(data) {
        const placed = WindowGeometry.place(data.position, data.size, screens, area)
        compare(placed.x, data.expected.x)
        compare(placed.y, data.expected.y)
        compare(placed.width, data.expected.width)
        compare(placed.height, data.expected.height)
    }

    function test_placeWithoutScreensCentres() {
        const placed = WindowGeometry.place(Qt.point(10, 10), Qt.size(100, 100), [], area)
        compare(placed.x, 910)
        compare(placed.y, 470)
    }
}
