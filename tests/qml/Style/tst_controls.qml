import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Theme
import Kavro.Utils
import Solvek.Core

// The controls of the style, driven by mouse and keys as a person would.
Item {
    id: root

    width: 600
    height: 500

    Component {
        id: buttonComponent
        Button { text: "Send" }
    }
    Component {
        id: checkBoxComponent
        CheckBox { text: "Remember" }
    }
    Component {
        id: switchComponent
        Switch { text: "Notify" }
    }
    Component {
        id: fieldComponent
        TextField { placeholderText: "Name" }
    }
    Component {
        id: comboComponent
        ComboBox { model: ["one", "two", "three"] }
    }
    Component {
        id: dialogComponent
        Dialog { standardButtons: Dialog.Open | Dialog.Cancel }
    }
    Component {
        id: sliderComponent
        Slider { from: 0; to: 100; stepSize: 10; width: 200 }
    }

    SignalSpy {
        id: clickSpy
        signalName: "clicked"
    }

    TestCase {
        name: "Controls"
        when: windowShown

        function setTheme(theme) {
            AppSettings.ColorTheme = theme
            AppSettings.commit()
        }

        function cleanup() {
            setTheme(0)
            clickSpy.clear()
        }

        function test_eachControlComesFromTheStyle_data() {
            return [
                { tag: "button", component: buttonComponent },
                { tag: "check box", component: checkBoxComponent },
                { tag: "switch", component: switchComponent },
                { tag: "text field", component: fieldComponent },
                { tag: "combo box", component: comboComponent },
                { tag: "slider", component: sliderComponent, noText: true },
            ]
        }

        function test_eachControlComesFromTheStyle(data) {
            const control = createTemporaryObject(data.component, root)
            verify(control)
            // The style's files live under qrc:/qml/Kavro/Style and size the control.
            verify(control.implicitWidth > 0 && control.implicitHeight > 0)
            if (!data.noText)
                compare(control.font.family, Theme.fonts.control.family)
        }

        function test_buttonClicksAndIgnoresClicksWhenDisabled() {
            const button = createTemporaryObject(buttonComponent, root)
            clickSpy.target = button
            mouseClick(button)
            compare(clickSpy.count, 1)
            button.enabled = false
            mouseClick(button)
            compare(clickSpy.count, 1)
        }

        function test_togglesFollowClicksAndSpace_data() {
            return [
                { tag: "check box", component: checkBoxComponent },
                { tag: "switch", component: switchComponent },
            ]
        }

        function test_togglesFollowClicksAndSpace(data) {
            const toggle = createTemporaryObject(data.component, root)
            verify(!toggle.checked)
            mouseClick(toggle)
            verify(toggle.checked)
            toggle.forceActiveFocus()
            keyClick(Qt.Key_Space)
            verify(!toggle.checked)
        }

        // A ticked box shows its tick in another colour than its square.
        function test_checkedBoxShowsATick() {
            const box = createTemporaryObject(checkBoxComponent, root)
            box.checked = true
            const indicator = box.indicator
            verify(waitForRendering(indicator))
            const image = grabImage(indicator)
            // Inside the square only: around it the window's own background shows.
            const colours = new Set()
            for (let y = Math.round(image.height / 4); y < image.height * 3 / 4; ++y) {
                for (let x = Math.round(image.width / 4); x < image.width * 3 / 4; ++x) {
                    const c = image.pixel(x, y)
                    if (c.a > 0.9)
                        colours.add(c.r > 0.9 && c.g > 0.9 && c.b > 0.9 ? "light" : "box")
                }
            }
            verify(colours.has("box") && colours.has("light"), [...colours].join())
        }

        function test_textFieldTakesTypedText() {
            const field = createTemporaryObject(fieldComponent, root)
            field.forceActiveFocus()
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            compare(field.text, "ab")
            // The placeholder is there while the field is empty.
            field.clear()
            compare(field.placeholderText, "Name")
        }

        function test_comboBoxPicksFromItsPopup() {
            const combo = createTemporaryObject(comboComponent, root)
            compare(combo.currentText, "one")
            combo.forceActiveFocus()
            keyClick(Qt.Key_Down)
            compare(combo.currentText, "two")
            mouseClick(combo)
            tryCompare(combo.popup, "opened", true)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryCompare(combo.popup, "visible", false)
            compare(combo.currentText, "three")
        }

        // The style's delegates are made by the controls themselves, outside their file.
        function test_comboBoxPopupShowsEveryRow() {
            failOnWarning(/not ready/)
            const combo = createTemporaryObject(comboComponent, root)
            mouseClick(combo)
            tryCompare(combo.popup, "opened", true)
            const list = combo.popup.contentItem
            tryCompare(list, "count", 3)
            for (let i = 0; i < 3; ++i) {
                tryVerify(() => list.itemAtIndex(i) !== null)
                compare(list.itemAtIndex(i).text, combo.model[i])
            }
            combo.popup.close()
        }

        function test_dialogShowsItsStandardButtons() {
            failOnWarning(/not ready/)
            const dialog = createTemporaryObject(dialogComponent, root)
            dialog.open()
            tryCompare(dialog, "opened", true)
            const box = dialog.footer
            compare(box.count, 2)
            const texts = []
            for (const role of [DialogButtonBox.AcceptRole, DialogButtonBox.RejectRole]) {
                const button = box.standardButton(role === DialogButtonBox.AcceptRole
                                                  ? Dialog.Open : Dialog.Cancel)
                verify(button, "button " + role)
                verify(button.visible && button.width > 0)
                texts.push(button.text)
            }
            verify(texts[0] !== "" && texts[1] !== "", texts)
            dialog.close()
        }

        // A popup's shadow is made when it shows and dropped when it hides: closed popups
        // keep no effect nor its texture. Where the scene graph cannot draw shader effects
        // (the software one, as on the offscreen platform) no shadow is made at all.
        function test_popupShadowOnlyWhileShown_data() {
            return [{ tag: "dialog", component: dialogComponent },
                    { tag: "combo box", component: comboComponent }]
        }

        function test_popupShadowOnlyWhileShown(data) {
            const drawn = !Utils.softwareRendering
            compare(Theme.effects.enabled, drawn)
            const control = createTemporaryObject(data.component, root)
            const popup = data.tag === "dialog" ? control : control.popup
            verify(!popup.background.layer.enabled)
            popup.open()
            tryCompare(popup, "opened", true)
            compare(popup.background.layer.enabled, drawn)
            popup.close()
            tryCompare(popup, "visible", false)
            verify(!popup.background.layer.enabled)
        }

        // Each shadow loads its effect when made, with the theme's offset, blur and colour,
        // over the whole of the item and drawing the texture the layer hands over.
        function test_shadowLoadsItsEffect_data() {
            return [{ tag: "dialog", effect: () => Theme.effects.dropShadow, offset: 19,
                      blur: 38, alpha: 0.26 },
                    { tag: "list", effect: () => Theme.effects.smallDropShaddow, offset: 2,
                      blur: 12, alpha: 0.25 }]
        }

        function test_shadowLoadsItsEffect(data) {
            const host = createTemporaryObject(data.effect(), root, { width: 120, height: 80 })
            verify(host)
            const shadow = host.children[0].item
            verify(shadow)
            compare(shadow.horizontalOffset, 0)
            compare(shadow.verticalOffset, Scaling.scale(data.offset))
            compare(shadow.radius, Scaling.scale(data.blur))
            compare(shadow.samples, 2 * shadow.radius + 1)
            verify(Qt.colorEqual(shadow.color, Qt.rgba(0, 0, 0, data.alpha)))
            compare(shadow.width, 120)
            compare(shadow.height, 80)
            host.source = root
            compare(shadow.source, root)
        }

        function test_sliderStepsWithKeys() {
            const slider = createTemporaryObject(sliderComponent, root)
            slider.forceActiveFocus()
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Right)
            compare(slider.value, 20)
            mouseClick(slider, slider.width - 1, slider.height / 2)
            compare(slider.value, 100)
        }

        function test_themeSwitchesEveryColourAtOnce() {
            const button = createTemporaryObject(buttonComponent, root)
            verify(!Qt.colorEqual(Theme.colors.darkColors.text, Theme.colors.lightColors.text))
            setTheme(1)
            verify(AppSettings.IsDarkTheme)
            tryVerify(() => Theme.colors.palette === Theme.colors.darkColors)
            verify(Qt.colorEqual(Theme.colors.text, Theme.colors.darkColors.text))
            verify(Qt.colorEqual(Theme.colors.primarySurface, Theme.colors.darkColors.primarySurface))
            setTheme(0)
            tryVerify(() => Theme.colors.palette === Theme.colors.lightColors)
            verify(Qt.colorEqual(Theme.colors.text, Theme.colors.lightColors.text))
            verify(button.visible)
        }
    }
}
