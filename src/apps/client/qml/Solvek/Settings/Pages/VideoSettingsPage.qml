import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia
import Kavro.Theme
import Kavro.Utils

// Video: a live picture of the default camera. The camera runs only while the page is seen,
// so the capture session exists only then. The software scene graph draws no video: there
// the page says so and leaves the camera off.
Item {
    id: page

    readonly property bool hasErrors: false
    readonly property bool hasCamera: mediaDevices.videoInputs.length > 0

    function back() {
    }

    function showErrorDialog() {
    }

    MediaDevices {
        id: mediaDevices
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.largeSpacing
        spacing: Theme.largeSpacing

        Label {
            text: qsTr("Видеовстречи")
            font: Theme.fonts.title
        }
        Rectangle {
            objectName: "cameraPreview"
            // Narrower (in its proportions) where the page is.
            Layout.fillWidth: true
            Layout.maximumWidth: Scaling.scale(360)
            Layout.preferredHeight: width * 280 / 360
            color: Theme.colors.darkGrey
            radius: Theme.radius
            Accessible.role: Accessible.Graphic
            Accessible.name: qsTr("Изображение с камеры")

            Loader {
                anchors.fill: parent
                active: page.visible && page.hasCamera && !Utils.softwareRendering
                sourceComponent: VideoOutput {
                    id: output

                    fillMode: VideoOutput.PreserveAspectCrop

                    CaptureSession {
                        videoOutput: output
                        camera: Camera {
                            active: true
                            onErrorOccurred: (error, errorString) => console.warn(
                                "camera.error:", errorString)
                        }
                    }
                }
            }
            Label {
                objectName: "noCamera"
                anchors.centerIn: parent
                visible: !page.hasCamera
                color: "white"
                text: qsTr("Камера не найдена")
            }
            Label {
                objectName: "cameraPictureNotDrawn"
                anchors.fill: parent
                anchors.margins: Theme.largeSpacing
                visible: page.hasCamera && Utils.softwareRendering
                color: "white"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                text: qsTr("Изображение камеры не показывается: окно рисуется без графического ускорения")
            }
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
