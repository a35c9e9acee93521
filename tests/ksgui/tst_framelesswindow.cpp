#include <QtTest/QtTest>

#include <QtCore/QTranslator>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "ksgui/widgets/elidelabel.h"
#include "ksgui/windows/framelessdialog.h"
#include "ksgui/windows/framelessshadow.h"
#include "ksgui/windows/framelesswidget.h"

using namespace common::gui::ext;

namespace {

class Window : public FramelessWidget
{
public:
    explicit Window(Qt::WindowFlags buttons)
    {
        setWindowFlags(Qt::FramelessWindowHint | buttons);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_container = new QWidget(this);
        new QVBoxLayout(m_container);
        layout->addWidget(m_container);
        layout->addStretch();
        resize(400, 300);
    }

    QWidget *GetHeaderContainer() override { return m_container; }

    using FramelessWidget::Header;
    using FramelessWidget::ResetFramelessWindowHeader;
    using FramelessWidget::SetHeaderText;

    QPushButton *Button(const char *name) const
    {
        return findChild<QPushButton *>(QString::fromLatin1(name));
    }

    int closeEvents = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closeEvents;
        FramelessWidget::closeEvent(event);
    }

private:
    QWidget *m_container = nullptr;
};

class DialogWindow : public FramelessDialog
{
public:
    DialogWindow() { new QVBoxLayout(this); }
    QWidget *GetHeaderContainer() override { return this; }
    using FramelessDialog::Header;
    using FramelessDialog::ResetFramelessWindowHeader;
};

struct Visibility
{
    bool minimize, maximize, restore, close;
};

Visibility Buttons(const Window &window)
{
    auto visible = [&](const char *name) { return window.Button(name)->isVisibleTo(&window); };
    return { visible("windowHeaderMinimizePushButton"), visible("windowHeaderMaximizePushButton"),
        visible("windowHeaderRestorePushButton"), visible("windowHeaderClosePushButton") };
}

class EnglishTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *, const char *, int) const override
    {
        return qstrcmp(context, "FramelessWindowHeaderWidget") == 0 ? QStringLiteral("tip")
                                                                    : QString();
    }
    bool isEmpty() const override { return false; }
};

} // namespace

class TestFramelessWindow : public QObject
{
    Q_OBJECT

private slots:
    void headerBuiltInContainer();
    void buttonsFollowFlags();
    void maximiseSwapsButtons();
    void closeButtonClosesWindow();
    void headerTextNeedsHeader();
    void resetKeepsEarlierHeaderOutsideLayout();
    void languageChange();
    void frameLessShadowKeepsWindowFrameless();
    void framelessDialogHeader();
};

void TestFramelessWindow::headerBuiltInContainer()
{
    Window window(Qt::WindowCloseButtonHint);
    QVERIFY(!window.Header());
    window.ResetFramelessWindowHeader();
    FramelessWindowHeaderWidget *header = window.Header();
    QVERIFY(header);
    QCOMPARE(header->parentWidget(), window.GetHeaderContainer());
    QCOMPARE(window.GetHeaderContainer()->layout()->indexOf(header), 0);
    QCOMPARE(header->objectName(), QStringLiteral("FramelessWindowHeaderWidget"));
    QVERIFY(header->hasMouseTracking());

    auto *title = header->findChild<CElideLabel *>(QStringLiteral("windowHeaderLabel"));
    QVERIFY(title);
    QCOMPARE(header->findChildren<QLabel *>(QStringLiteral("windowHeaderLabel")).size(), 1);
    for (const char *name : { "windowHeaderMinimizePushButton", "windowHeaderMaximizePushButton",
             "windowHeaderRestorePushButton", "windowHeaderClosePushButton" }) {
        QPushButton *button = window.Button(name);
        QVERIFY2(button, name);
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    }
    QCOMPARE(
        window.Button("windowHeaderMinimizePushButton")->toolTip(), QStringLiteral("Свернуть"));
    QCOMPARE(
        window.Button("windowHeaderMaximizePushButton")->toolTip(), QStringLiteral("Развернуть"));
    QCOMPARE(window.Button("windowHeaderRestorePushButton")->toolTip(),
        QStringLiteral("Свернуть в окно"));
    QCOMPARE(window.Button("windowHeaderClosePushButton")->toolTip(), QStringLiteral("Закрыть"));
}

void TestFramelessWindow::buttonsFollowFlags()
{
    Window window(Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    window.ResetFramelessWindowHeader();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const Visibility shown = Buttons(window);
    QVERIFY(shown.minimize);
    QVERIFY(!shown.maximize);
    QVERIFY(!shown.restore);
    QVERIFY(shown.close);
    QVERIFY(!window.Button("windowHeaderMaximizePushButton")->isEnabled());
    QVERIFY(window.Button("windowHeaderMinimizePushButton")->isEnabled());
}

void TestFramelessWindow::maximiseSwapsButtons()
{
    Window window(
        Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    window.ResetFramelessWindowHeader();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(Buttons(window).maximize);
    QVERIFY(!Buttons(window).restore);

    window.Button("windowHeaderMaximizePushButton")->click();
    QTRY_VERIFY(window.isMaximized());
    QVERIFY(!Buttons(window).maximize);
    QVERIFY(Buttons(window).restore);

    window.Button("windowHeaderRestorePushButton")->click();
    QTRY_VERIFY(!window.isMaximized());
    QVERIFY(Buttons(window).maximize);
    QVERIFY(!Buttons(window).restore);
}

void TestFramelessWindow::closeButtonClosesWindow()
{
    Window window(Qt::WindowCloseButtonHint);
    window.ResetFramelessWindowHeader();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.Button("windowHeaderClosePushButton"), Qt::LeftButton);
    QCOMPARE(window.closeEvents, 1);
    QVERIFY(!window.isVisible());
}

void TestFramelessWindow::headerTextNeedsHeader()
{
    Window window(Qt::WindowCloseButtonHint);
    window.SetHeaderText(QStringLiteral("ignored"));
    window.ResetFramelessWindowHeader();
    auto *title = window.Header()->findChild<CElideLabel *>();
    QCOMPARE(title->text(), QString());

    // A title is plain text, whatever it looks like.
    window.SetHeaderText(QStringLiteral("<b>Update</b> 2.0"));
    QCOMPARE(title->text(), QStringLiteral("<b>Update</b> 2.0"));
    QCOMPARE(title->textFormat(), Qt::PlainText);
}

void TestFramelessWindow::resetKeepsEarlierHeaderOutsideLayout()
{
    Window window(Qt::WindowCloseButtonHint);
    window.ResetFramelessWindowHeader();
    QPointer<FramelessWindowHeaderWidget> first = window.Header();
    window.ResetFramelessWindowHeader();
    QVERIFY(first);
    QVERIFY(window.Header() != first);
    QLayout *layout = window.GetHeaderContainer()->layout();
    QCOMPARE(layout->indexOf(first), -1);
    QCOMPARE(layout->indexOf(window.Header()), 0);
}

void TestFramelessWindow::languageChange()
{
    Window window(Qt::WindowCloseButtonHint);
    window.ResetFramelessWindowHeader();
    window.SetHeaderText(QStringLiteral("Installer"));
    EnglishTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QTRY_COMPARE(window.Button("windowHeaderClosePushButton")->toolTip(), QStringLiteral("tip"));
    QCOMPARE(window.Header()->findChild<CElideLabel *>()->text(), QString());
    QCoreApplication::removeTranslator(&translator);
}

void TestFramelessWindow::frameLessShadowKeepsWindowFrameless()
{
    QWidget window;
    window.setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint);
    SetFrameLessShadow(&window);
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(window.findChild<ShadowMaker *>());
    SetFrameLessShadow(nullptr);
}

void TestFramelessWindow::framelessDialogHeader()
{
    DialogWindow dialog;
    dialog.ResetFramelessWindowHeader();
    QVERIFY(dialog.Header());
    QCOMPARE(dialog.layout()->indexOf(dialog.Header()), 0);
}

QTEST_MAIN(TestFramelessWindow)
#include "tst_framelesswindow.moc"
