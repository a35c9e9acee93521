#include <QtTest/QtTest>

#include <QtWidgets/QDialog>

#include "ksgui/dialogs/dialogpositioner.h"

using common::gui::ext::DialogPositioner;

namespace {

QPoint GlobalCentre(const QWidget &widget)
{
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()).center();
}

} // namespace

class TestDialogPositioner : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void centresAndSizesOnShow();
    void followsWindowResize();
    void forgetsDestroyedDialog();
    void switchesWindow();
    void childDialogCentredInParent();
    void nullDialogAndNoWindowAreHarmless();

private:
    std::unique_ptr<QWidget> m_window;
};

void TestDialogPositioner::init()
{
    m_window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    m_window->setGeometry(100, 50, 600, 800);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestDialogPositioner::cleanup()
{
    m_window.reset();
}

void TestDialogPositioner::centresAndSizesOnShow()
{
    DialogPositioner positioner;
    positioner.SetPositionerWindow(m_window.get());
    QDialog dialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    dialog.resize(300, 100);
    positioner.AddDialog(&dialog, 0.5);

    dialog.show();
    QTRY_COMPARE(dialog.height(), 400);
    QCOMPARE(dialog.minimumHeight(), 400);
    QTRY_COMPARE(GlobalCentre(dialog), GlobalCentre(*m_window));

    // A dialog window with a parent is a window too: it is centred on the screen position.
    QDialog owned(m_window.get(), Qt::Dialog | Qt::FramelessWindowHint);
    owned.resize(200, 100);
    positioner.AddDialog(&owned, 0.25);
    owned.show();
    QTRY_COMPARE(owned.height(), 200);
    QTRY_COMPARE(GlobalCentre(owned), GlobalCentre(*m_window));
}

void TestDialogPositioner::followsWindowResize()
{
    DialogPositioner positioner;
    positioner.SetPositionerWindow(m_window.get());
    QDialog dialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    dialog.resize(300, 100);
    positioner.AddDialog(&dialog, 0.5);
    dialog.show();
    QTRY_COMPARE(dialog.height(), 400);

    m_window->resize(600, 600);
    QTRY_COMPARE(dialog.height(), 300);
    QTRY_COMPARE(GlobalCentre(dialog), GlobalCentre(*m_window));

    m_window->move(200, 80);
    QTRY_COMPARE(GlobalCentre(dialog), GlobalCentre(*m_window));
}

void TestDialogPositioner::forgetsDestroyedDialog()
{
    DialogPositioner positioner;
    positioner.SetPositionerWindow(m_window.get());
    auto *dialog = new QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    positioner.AddDialog(dialog, 0.5);
    dialog->show();
    QTRY_COMPARE(dialog->height(), 400);
    delete dialog;

    // Under the address sanitizer a stale entry would be a use after free here.
    m_window->resize(600, 500);
    m_window->move(120, 60);
    QTRY_COMPARE(m_window->height(), 500);
}

void TestDialogPositioner::switchesWindow()
{
    QWidget other(nullptr, Qt::FramelessWindowHint);
    other.setGeometry(300, 300, 400, 200);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));

    DialogPositioner positioner;
    positioner.SetPositionerWindow(m_window.get());
    QDialog dialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    dialog.resize(100, 100);
    positioner.AddDialog(&dialog, 0.5);
    dialog.show();
    QTRY_COMPARE(dialog.height(), 400);

    positioner.SetPositionerWindow(&other);
    dialog.hide();
    dialog.show();
    QTRY_COMPARE(dialog.height(), 100);
    QTRY_COMPARE(GlobalCentre(dialog), GlobalCentre(other));

    // The old window no longer moves the dialog; the new one does.
    m_window->resize(600, 400);
    QTRY_COMPARE(m_window->height(), 400);
    QCOMPARE(dialog.height(), 100);
    other.resize(400, 300);
    QTRY_COMPARE(dialog.height(), 150);
}

void TestDialogPositioner::childDialogCentredInParent()
{
    DialogPositioner positioner;
    positioner.SetPositionerWindow(m_window.get());
    // An overlay "dialog" inside the window.
    QWidget panel(m_window.get());
    panel.resize(200, 100);
    positioner.AddDialog(&panel, 0.5);
    panel.show();
    QTRY_COMPARE(panel.height(), 400);
    QCOMPARE(panel.geometry().center(), QRect(0, 0, 600, 800).center());
}

void TestDialogPositioner::nullDialogAndNoWindowAreHarmless()
{
    // No positioner window and no single-instance application: nothing to centre on.
    DialogPositioner positioner;
    positioner.AddDialog(nullptr, 0.5);
    QDialog dialog;
    dialog.resize(120, 90);
    positioner.AddDialog(&dialog, 0.5);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.height(), 90);
}

QTEST_MAIN(TestDialogPositioner)
#include "tst_dialogpositioner.moc"
