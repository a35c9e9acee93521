// Focus frames of the proxy style and the combo-box filter, scrolling to the focused widget and
// the file-dialog handler.
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

#include "ksgui/focus/abstractscrollareafocuseventfilter.h"
#include "ksgui/focus/comboboxfocusdrawingeventfilter.h"
#include "ksgui/focus/filedialoghandler.h"
#include "ksgui/focus/focusdrawingproxystyle.h"

using common::gui::ext::AbstractScrollAreaFocusEventFilter;
using common::gui::ext::ComboboxFocusDrawingEventFilter;
using common::gui::ext::FileDialogHandler;
using common::gui::ext::FocusDrawingProxyStyle;

// Named: the test class holds these types.
namespace focus_test {

/// Records every focus frame it is asked to draw.
class RecordingStyle : public QProxyStyle
{
public:
    explicit RecordingStyle(QStyle *base)
        : QProxyStyle(base)
    {
    }

    struct Frame
    {
        QRect rect;
        const QWidget *widget;
    };

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget) const override
    {
        if (element == PE_FrameFocusRect)
            frames.append({ option->rect, widget });
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    int FramesOf(const QWidget *widget, const QRect &rect) const
    {
        return int(std::count_if(frames.cbegin(), frames.cend(),
            [&](const Frame &frame) { return frame.widget == widget && frame.rect == rect; }));
    }

    mutable QList<Frame> frames;
};

class ScaledFocusStyle : public FocusDrawingProxyStyle
{
public:
    ScaledFocusStyle(QStyle *base, double scale)
        : FocusDrawingProxyStyle(base)
        , m_scale(scale)
    {
    }

protected:
    double DesktopScale() const override { return m_scale; }

private:
    double m_scale;
};

QStyleOptionFocusRect FocusOption(const QWidget *widget, const QRect &rect)
{
    QStyleOptionFocusRect option;
    option.initFrom(widget);
    option.state |= QStyle::State_HasFocus;
    option.rect = rect;
    return option;
}

void DrawFocusFrame(QStyle *style, const QWidget *widget, const QRect &rect)
{
    const QStyleOptionFocusRect option = FocusOption(widget, rect);
    QPixmap pixmap(widget->size());
    QPainter painter(&pixmap);
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, widget);
}

} // namespace focus_test

using namespace focus_test;

class TestFocus : public QObject
{
    Q_OBJECT

private:
    // The focus style takes ownership of the recorder it wraps.
    RecordingStyle *m_recorder = nullptr;
    std::unique_ptr<FocusDrawingProxyStyle> m_style;

private slots:
    void init()
    {
        m_recorder = new RecordingStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        m_style = std::make_unique<FocusDrawingProxyStyle>(m_recorder);
    }

    void cleanup() { m_style.reset(); }

    void smallIconSizeFollowsTheDesktopScale_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("size");
        QTest::newRow("1.0") << 1.0 << 24;
        QTest::newRow("1.25") << 1.25 << 30;
        QTest::newRow("1.5") << 1.5 << 36;
        QTest::newRow("half rounds up") << 1.0625 << 26;
        QTest::newRow("2.0") << 2.0 << 48;
    }

    void smallIconSizeFollowsTheDesktopScale()
    {
        QFETCH(double, scale);
        QFETCH(int, size);
        QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
        ScaledFocusStyle style(fusion, scale);
        QCOMPARE(style.pixelMetric(QStyle::PM_SmallIconSize), size);
        // Every other metric is the base style's.
        QCOMPARE(style.pixelMetric(QStyle::PM_ButtonMargin),
            fusion->pixelMetric(QStyle::PM_ButtonMargin));
    }

    void defaultScaleIsTheScreensOwn()
    {
        const double scale = QGuiApplication::primaryScreen()->logicalDotsPerInchX() / 96.0;
        QCOMPARE(m_style->pixelMetric(QStyle::PM_SmallIconSize), qRound(scale * 24));
    }

    void pushButtonFrameHugsThePaintedButton()
    {
        QPushButton button(QStringLiteral("Send"));
        button.setStyle(m_style.get());
        button.resize(120, 40);
        const QRect inner(40, 15, 20, 10);
        DrawFocusFrame(m_style.get(), &button, inner);

        QCOMPARE(m_recorder->frames.size(), 1);
        const QRect frame = m_recorder->frames.first().rect;
        QVERIFY(frame.contains(inner));
        // The frame spans the painted button body, not the small rectangle it was given.
        QVERIFY2(frame.width() > 100 && frame.height() > 25, qPrintable(QDebug::toString(frame)));
        QVERIFY(button.rect().contains(frame));
    }

    void radioButtonFrameSurroundsItsTextOnly()
    {
        QRadioButton radio(QStringLiteral("Call me back"));
        radio.setStyle(m_style.get());
        radio.resize(220, 30);
        DrawFocusFrame(m_style.get(), &radio, radio.rect());

        QCOMPARE(m_recorder->frames.size(), 1);
        const QRect frame = m_recorder->frames.first().rect;
        QStyleOptionButton option;
        option.initFrom(&radio);
        option.text = radio.text();
        const QRect indicator =
            m_style->subElementRect(QStyle::SE_RadioButtonIndicator, &option, &radio);
        const QRect contents =
            m_style->subElementRect(QStyle::SE_RadioButtonContents, &option, &radio);
        const int textWidth =
            radio.fontMetrics()
                .boundingRect(contents, Qt::AlignLeft | Qt::AlignVCenter, radio.text())
                .width();
        QVERIFY(frame.left() > indicator.right());
        QCOMPARE(frame.left(), contents.left() - 2);
        QCOMPARE(frame.width(), textWidth + 6);
    }

    void otherWidgetsKeepTheGivenFrame()
    {
        QLineEdit edit;
        edit.resize(100, 24);
        const QRect given(3, 3, 50, 10);
        DrawFocusFrame(m_style.get(), &edit, given);
        QCOMPARE(m_recorder->frames.size(), 1);
        QCOMPARE(m_recorder->frames.first().rect, given);
    }

    void readOnlyTextEditWithFocusGetsAFrame_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<int>("frames");
        QTest::newRow("read-only with focus") << true << true << 1;
        QTest::newRow("read-only without focus") << true << false << 0;
        QTest::newRow("editable with focus") << false << true << 0;
    }

    void readOnlyTextEditWithFocusGetsAFrame()
    {
        QFETCH(bool, readOnly);
        QFETCH(bool, focused);
        QFETCH(int, frames);
        QTextEdit edit;
        edit.setReadOnly(readOnly);
        edit.resize(150, 60);
        QStyleOption option;
        option.initFrom(&edit);
        if (focused)
            option.state |= QStyle::State_HasFocus;
        QPixmap pixmap(edit.size());
        QPainter painter(&pixmap);
        m_style->drawPrimitive(QStyle::PE_Widget, &option, &painter, &edit);
        QCOMPARE(m_recorder->FramesOf(&edit, edit.rect()), frames);
    }

    void comboFilterFramesOnlyNonEditableBoxes_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("filtered");
        QTest::addColumn<bool>("framed");
        QTest::newRow("non-editable with filter") << false << true << true;
        QTest::newRow("non-editable without filter") << false << false << false;
        QTest::newRow("editable with filter") << true << true << false;
    }

    void comboFilterFramesOnlyNonEditableBoxes()
    {
        QFETCH(bool, editable);
        QFETCH(bool, filtered);
        QFETCH(bool, framed);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *combo = new QComboBox(&window);
        combo->addItems({ QStringLiteral("one"), QStringLiteral("two") });
        combo->setEditable(editable);
        layout->addWidget(combo);
        RecordingStyle recorder(QStyleFactory::create(QStringLiteral("Windows")));
        combo->setStyle(&recorder);
        ComboboxFocusDrawingEventFilter filter;
        if (filtered)
            combo->installEventFilter(&filter);

        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        combo->setFocus();
        QTRY_VERIFY(combo->hasFocus());
        recorder.frames.clear();
        combo->grab();
        QCOMPARE(recorder.FramesOf(combo, combo->rect()) > 0, framed);
        combo->setStyle(nullptr);
    }

    void scrollAreaScrollsToTheFocusedWidget()
    {
        QScrollArea area;
        area.resize(200, 150);
        auto *content = new QWidget;
        auto *layout = new QVBoxLayout(content);
        auto *nested = new QVBoxLayout;
        layout->addLayout(nested);
        QList<QLineEdit *> edits;
        for (int i = 0; i < 20; ++i) {
            edits.append(new QLineEdit(QString::number(i)));
            nested->addWidget(edits.last());
        }
        area.setWidget(content);
        area.setWidgetResizable(true);
        new AbstractScrollAreaFocusEventFilter(&area);

        area.show();
        area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        QCOMPARE(area.verticalScrollBar()->value(), 0);

        QLineEdit *last = edits.last();
        last->setFocus();
        QTRY_VERIFY(last->hasFocus());
        QTRY_VERIFY(area.verticalScrollBar()->value() > 0);
        const QRect shown = QRect(last->mapTo(area.viewport(), QPoint(0, 0)), last->size());
        QVERIFY(area.viewport()->rect().contains(shown));

        edits.first()->setFocus();
        QTRY_COMPARE(area.verticalScrollBar()->value(), 0);
    }

    void scrollAreaFollowsWidgetsAddedLater()
    {
        QScrollArea area;
        area.resize(200, 150);
        auto *content = new QWidget;
        auto *layout = new QVBoxLayout(content);
        for (int i = 0; i < 20; ++i)
            layout->addWidget(new QLineEdit(QString::number(i)));
        area.setWidget(content);
        area.setWidgetResizable(true);
        new AbstractScrollAreaFocusEventFilter(&area);
        area.show();
        area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&area));

        auto *panel = new QWidget(content);
        auto *panelLayout = new QVBoxLayout(panel);
        auto *added = new QLineEdit(QStringLiteral("added"), panel);
        panelLayout->addWidget(added);
        layout->addWidget(panel);
        panel->show();
        added->setFocus();
        QTRY_VERIFY(added->hasFocus());
        QTRY_VERIFY(area.verticalScrollBar()->value() > 0);
    }

    void fileDialogHandlerIsCreatedOncePerDialog()
    {
        QWidget parent;
        QFileDialog dialog(&parent);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        QCOMPARE(dialog.windowModality(), Qt::NonModal);

        FileDialogHandler *handler = FileDialogHandler::CreateHandler(&dialog);
        QVERIFY(handler);
        QCOMPARE(handler->parent(), &dialog);
        QCOMPARE(dialog.windowModality(), Qt::WindowModal);
        QCOMPARE(FileDialogHandler::CreateHandler(&dialog), nullptr);
        QCOMPARE(FileDialogHandler::CreateHandler(nullptr), nullptr);
    }
};

QTEST_MAIN(TestFocus)
#include "tst_focus.moc"
