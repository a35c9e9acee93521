// Small widgets of the kit: the placeholder line edit, the slider cursors and click style, and
// the vertical button.
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOptionSlider>

#include "ksgui/editors/placeholderdesignablelineedit.h"
#include "ksgui/editors/sliderclickbuttonstyle.h"
#include "ksgui/editors/sliderhandlemovecursorcontroller.h"
#include "ksgui/editors/verticalbutton.h"

using common::gui::ext::PlaceholderDesignableLineEdit;
using common::gui::ext::SliderClickButtonStyle;
using common::gui::ext::SliderHandleMoveCursorController;
using common::gui::ext::VerticalButton;

namespace {

int CountPixels(const QImage &image, const std::function<bool(QColor)> &match)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (match(image.pixelColor(x, y)))
                ++count;
        }
    }
    return count;
}

// Accepts just strongly coloured pixels. A text edge blended half and half with white, about (255,
// 127, 127), is not counted.
bool Reddish(QColor color)
{
    return color.red() > 150 && color.green() < 100 && color.blue() < 100;
}

bool Bluish(QColor color)
{
    return color.blue() > 150 && color.red() < 100 && color.green() < 100;
}

// Delivers a hover move directly to the widget, with no button held. That works without mouse
// tracking too, which is why the slider test checks tracking separately.
void SendMouseMove(QWidget *widget, const QPoint &position)
{
    QMouseEvent move(QEvent::MouseMove, position, widget->mapToGlobal(position), Qt::NoButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Asks the slider's own style where the handle is. The option is filled in by hand because the
// slider's function for it is protected. It describes a horizontal slider that is not inverted.
QRect HandleRect(QSlider *slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.upsideDown = false;
    // initFrom knows nothing of the orientation, so the matching state flag is added here.
    option.state |= QStyle::State_Horizontal;
    return slider->style()->subControlRect(
        QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
}

/// Records the rectangle of every push-button label it draws.
class LabelRecordingStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget) const override
    {
        if (element == CE_PushButtonLabel)
            labels.append(option->rect);
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    // Mutable because drawControl is const. Painting appends to it, and tests read the last entry
    // after a grab.
    mutable QList<QRect> labels;
};

} // namespace

class TestSmallWidgets : public QObject
{
    Q_OBJECT

private:
    struct Form
    {
        QWidget window;
        QLineEdit *other = nullptr;
    };

    // Keyboard focus takes effect only in the active window, so the focus tests have to wait for
    // activation before they call setFocus.
    void ShowActive(QWidget *window)
    {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

private slots:
    void placeholderHidesWhileFocused_data()
    {
        QTest::addColumn<bool>("hideOnFocus");
        QTest::addColumn<QString>("shownWhileFocused");
        QTest::newRow("hide on focus") << true << QString();
        QTest::newRow("keep on focus") << false << QStringLiteral("Search");
    }

    void placeholderHidesWhileFocused()
    {
        QFETCH(bool, hideOnFocus);
        QFETCH(QString, shownWhileFocused);
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        auto *edit = new PlaceholderDesignableLineEdit(&window);
        auto *other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->SetPlaceholderHideOnFocus(hideOnFocus);
        edit->SetPlaceholder(QStringLiteral("Search"));
        QCOMPARE(edit->placeholderText(), QStringLiteral("Search"));
        ShowActive(&window);

        // Checked right after each focus change, before a paint can swap in its stand-in.
        edit->setFocus();
        QVERIFY(edit->hasFocus());
        // In the hiding row the base class's text is empty while focused, but GetPlaceholder must
        // still return the stored one, as the last line checks.
        QCOMPARE(edit->placeholderText(), shownWhileFocused);
        other->setFocus();
        QVERIFY(!edit->hasFocus());
        QCOMPARE(edit->placeholderText(), QStringLiteral("Search"));
        QCOMPARE(edit->GetPlaceholder(), QStringLiteral("Search"));
    }

    void placeholderIsPaintedInItsOwnColours()
    {
        PlaceholderDesignableLineEdit edit;
        edit.resize(200, 30);
        QFont font = edit.font();
        // Large, wide letters leave enough solid pixels to pass the limit of 20 in spite of
        // smoothed edges.
        font.setPixelSize(20);
        edit.setFont(font);
        edit.SetPlaceholder(QStringLiteral("WWWWWW"));
        edit.SetPlaceholderColor(Qt::red);
        edit.SetPlaceholderDisabledColor(Qt::blue);

        // grab paints the widget without showing it, so the test depends on neither focus nor the
        // window system.
        QImage enabled = edit.grab().toImage();
        QVERIFY(CountPixels(enabled, Reddish) > 20);
        QCOMPARE(CountPixels(enabled, Bluish), 0);
        // The base paints no placeholder of its own over ours.
        QCOMPARE(edit.GetPlaceholder(), QStringLiteral("WWWWWW"));

        edit.setEnabled(false);
        QImage disabled = edit.grab().toImage();
        QVERIFY(CountPixels(disabled, Bluish) > 20);
        QCOMPARE(CountPixels(disabled, Reddish), 0);

        edit.setEnabled(true);
        edit.setText(QStringLiteral("typed"));
        // Once there is text, the placeholder must not be painted. The typed text is in the normal
        // text colour and does not count as red.
        QCOMPARE(CountPixels(edit.grab().toImage(), Reddish), 0);
    }

    void paintingKeepsThePlaceholderAndSettles()
    {
        struct PaintCounter : QObject
        {
            int paints = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Paint)
                    ++paints;
                return false;
            }
        } counter;
        PlaceholderDesignableLineEdit edit;
        edit.SetPlaceholderHideOnFocus(false);
        edit.SetPlaceholder(QStringLiteral("Search"));
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        // Installed after the window has appeared, so the paints of showing it are mostly left
        // out. repaint is synchronous, and the count must have risen when it returns.
        edit.installEventFilter(&counter);
        edit.repaint();
        QVERIFY(counter.paints > 0);
        QCOMPARE(edit.placeholderText(), QStringLiteral("Search"));

        // No paint may schedule the next one.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        // The first rounds use up paints that are already queued, and the next five must add none.
        // A paint that changes the placeholder text can request another update and so keep the
        // widget repainting for ever.
        const int settled = counter.paints;
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(counter.paints, settled);
    }

    void copyingConstructorsTakeOverAFormsLineEdit()
    {
        QWidget parent;
        QLineEdit form(&parent);
        form.setObjectName(QStringLiteral("passwordEdit"));
        form.setMaxLength(12);
        form.setEchoMode(QLineEdit::Password);
        form.setContextMenuPolicy(Qt::NoContextMenu);
        form.setInputMethodHints(Qt::ImhHiddenText);
        form.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
        form.setPlaceholderText(QStringLiteral("Password"));

        // Takes the settings over from a line edit made by a form and becomes a child of the same
        // parent. The source stays alive, and its values are compared with the new ones.
        PlaceholderDesignableLineEdit edit(form);
        QCOMPARE(edit.parentWidget(), &parent);
        QCOMPARE(edit.objectName(), QStringLiteral("passwordEdit"));
        QCOMPARE(edit.maxLength(), 12);
        QCOMPARE(edit.echoMode(), QLineEdit::Password);
        QCOMPARE(edit.contextMenuPolicy(), Qt::NoContextMenu);
        QCOMPARE(edit.inputMethodHints(), Qt::ImhHiddenText);
        QCOMPARE(edit.sizePolicy(), form.sizePolicy());
        QCOMPARE(edit.GetPlaceholder(), QStringLiteral("Password"));
        QVERIFY(edit.text().isEmpty());

        edit.SetPlaceholderColor(Qt::red);
        edit.SetPlaceholderDisabledColor(Qt::blue);
        // Copying from its own type also carries the two colours, which a plain line edit does not
        // have.
        PlaceholderDesignableLineEdit copy(edit);
        QCOMPARE(copy.GetPlaceholderColor(), QColor(Qt::red));
        QCOMPARE(copy.GetPlaceholderDisabledColor(), QColor(Qt::blue));
        QCOMPARE(copy.GetPlaceholder(), QStringLiteral("Password"));
        QCOMPARE(copy.property("placeholderColor").value<QColor>(), QColor(Qt::red));
    }

    void languageChangeTakesOverTheRetranslatedPlaceholder()
    {
        PlaceholderDesignableLineEdit edit;
        edit.SetPlaceholder(QStringLiteral("Поиск"));
        // Plays the part of a form's retranslation, which sets the text on the base class. The
        // language change event is the signal to take that text over as the stored one.
        edit.setPlaceholderText(QStringLiteral("Search"));
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(&edit, &change);
        QCOMPARE(edit.GetPlaceholder(), QStringLiteral("Search"));

        // While the placeholder hides under focus, a language change keeps the stored one.
        QWidget window;
        edit.setParent(&window);
        ShowActive(&window);
        edit.setFocus();
        QVERIFY(edit.placeholderText().isEmpty());
        // With focus the base text is empty because the placeholder is hidden, not because it was
        // translated to nothing. Taking it over here would lose "Search" for good.
        QApplication::sendEvent(&edit, &change);
        QCOMPARE(edit.GetPlaceholder(), QStringLiteral("Search"));
        QVERIFY(edit.placeholderText().isEmpty());
        // The window was declared later and is destroyed first. It would delete the edit as its
        // child, although the edit is a local variable, so they are separated before that.
        edit.setParent(nullptr);
    }

    void sliderCursorFollowsTheHandle()
    {
        QSlider slider(Qt::Horizontal);
        // A fixed style makes the handle's geometry independent of the desktop. The slider does
        // not take ownership of it, so it is deleted at the end.
        slider.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        slider.setRange(0, 100);
        slider.setValue(50);
        slider.resize(200, 30);
        auto *controller = new SliderHandleMoveCursorController(&slider);
        controller->SetHandleCursor(Qt::PointingHandCursor);
        controller->SetHandleDraggingCursor(Qt::ClosedHandCursor);
        QVERIFY(slider.hasMouseTracking());

        const QRect handle = HandleRect(&slider);
        QVERIFY(handle.isValid());
        const QPoint away(handle.right() + 40, handle.center().y());

        SendMouseMove(&slider, handle.center());
        QCOMPARE(slider.cursor().shape(), Qt::PointingHandCursor);
        SendMouseMove(&slider, away);
        QCOMPARE(slider.cursor().shape(), Qt::ArrowCursor);

        slider.setSliderDown(true); // what a press on the handle does
        QCOMPARE(slider.cursor().shape(), Qt::ClosedHandCursor);
        // While the handle is held, the dragging cursor stays even when the pointer leaves the
        // handle.
        SendMouseMove(&slider, away);
        QCOMPARE(slider.cursor().shape(), Qt::ClosedHandCursor);

        // Letting go through setSliderDown brings no mouse event that carries a position, so the
        // real pointer is put away from the handle first. The cursor after the release has to
        // match that place.
        QCursor::setPos(slider.mapToGlobal(away));
        slider.setSliderDown(false);
        QCOMPARE(slider.cursor().shape(), Qt::ArrowCursor);
        delete slider.style();
    }

    void sliderClickJumpsToTheClickedPosition_data()
    {
        QTest::addColumn<bool>("clickStyle");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("jumps");
        QTest::newRow("left with style") << true << Qt::LeftButton << true;
        QTest::newRow("right with style") << true << Qt::RightButton << true;
        QTest::newRow("left without style") << false << Qt::LeftButton << false;
    }

    void sliderClickJumpsToTheClickedPosition()
    {
        QFETCH(bool, clickStyle);
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, jumps);
        QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
        // Holds the outermost style, either the click style around Fusion or Fusion alone. It is
        // declared before the slider and therefore outlives it.
        std::unique_ptr<QStyle> style(clickStyle ? new SliderClickButtonStyle(fusion) : fusion);
        QSlider slider(Qt::Horizontal);
        slider.setStyle(style.get());
        slider.setRange(0, 100);
        slider.setPageStep(10);
        slider.resize(200, 30);
        slider.show();
        QVERIFY(QTest::qWaitForWindowExposed(&slider));

        // x = 150 on a slider 200 wide is three quarters of the way, so about 75 out of 100. The
        // tolerance of 5 allows for the width of the handle. Without the click style a left click
        // moves by one page step at most, from 0 to 10.
        QTest::mouseClick(&slider, button, {}, QPoint(150, 15));
        if (jumps)
            QVERIFY2(qAbs(slider.value() - 75) <= 5, qPrintable(QString::number(slider.value())));
        else
            QVERIFY(slider.value() <= 10);
    }

    void verticalButtonMovesItsLabelBelowTheContents()
    {
        LabelRecordingStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
        VerticalButton button;
        button.setText(QStringLiteral("Mute"));
        button.setStyle(&style);
        button.resize(80, 60);
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        // The expected rectangle comes from the same style the button paints with, so the test
        // holds no fixed pixel numbers for it.
        const QRect contents =
            style.subElementRect(QStyle::SE_PushButtonContents, &option, &button);

        button.grab();
        // No spacing has been set yet, which GetSpacing reports as -1, and the label keeps its
        // ordinary place.
        QCOMPARE(style.labels.last(), contents);

        button.SetSpacing(6);
        QCOMPARE(button.property("spacing").toInt(), 6);
        button.grab();
        const int line = button.fontMetrics().height();
        const QRect label = style.labels.last();
        // The label goes below the contents by the spacing, less a quarter of a line. With
        // contents at top 4 and 52 high and a line height of 16, that is 4 + 52 + 6 - 4 = 58.
        // Fractions are cut off by the conversion to int, and the label is then one line high.
        QCOMPARE(label.top(), int(contents.top() + contents.height() + 6 - 0.25 * line));
        QCOMPARE(label.height(), line);
        QCOMPARE(label.left(), contents.left());
        QCOMPARE(label.width(), contents.width());
        button.setStyle(nullptr);
    }

    void verticalButtonTakesOverAFormsButton()
    {
        QWidget parent;
        QPushButton form(QStringLiteral("Hold"), &parent);
        form.setObjectName(QStringLiteral("holdButton"));
        // The order counts: setChecked has no effect on a button that is not checkable. The
        // copying constructor faces the same rule when it takes over both settings.
        form.setCheckable(true);
        form.setChecked(true);
        form.setFocusPolicy(Qt::NoFocus);
        form.setCursor(Qt::PointingHandCursor);
        form.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

        VerticalButton button(form);
        QCOMPARE(button.parentWidget(), &parent);
        QCOMPARE(button.objectName(), QStringLiteral("holdButton"));
        QCOMPARE(button.text(), QStringLiteral("Hold"));
        QVERIFY(button.isCheckable());
        QVERIFY(button.isChecked());
        QCOMPARE(button.focusPolicy(), Qt::NoFocus);
        QCOMPARE(button.cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(button.sizePolicy(), form.sizePolicy());
        QCOMPARE(button.GetSpacing(), -1);
    }
};

QTEST_MAIN(TestSmallWidgets)
#include "tst_smallwidgets.moc"
