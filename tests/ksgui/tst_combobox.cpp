// Elided combo boxes (in-place replacement, elide modes, tooltips of elided texts), the elided
// style and delegate, and the wheel filter.
#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QToolTip>

#include "ksgui/combos/comboboxwheelignorefilter.h"
#include "ksgui/combos/elidedcombobox.h"
#include "ksgui/combos/elideditemdelegate.h"
#include "ksgui/combos/elidedstyle.h"
#include "ksgui/focus/comboboxfocusdrawingeventfilter.h"
#include "ksgui/focus/focusdrawingproxystyle.h"

using common::gui::ext::ComboboxFocusDrawingEventFilter;
using common::gui::ext::ComboboxWheelIgnoreFilter;
using common::gui::ext::ElidedComboBox;
using common::gui::ext::ElidedItemDelegate;
using common::gui::ext::ElidedStyle;
using common::gui::ext::FocusDrawingProxyStyle;

namespace {

const QString kLongText = QStringLiteral("A very long account name that does not fit at all");

/// Records the texts it is asked to draw.
class TextRecordingStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
        bool enabled, const QString &text, QPalette::ColorRole role) const override
    {
        texts.append(text);
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
    }

    mutable QStringList texts;
};

bool SendWheel(QWidget *widget)
{
    const QPoint position = widget->rect().center();
    QWheelEvent wheel(position, widget->mapToGlobal(position), QPoint(), QPoint(0, -120),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    return QApplication::sendEvent(widget, &wheel);
}

void SendToolTipRequest(QWidget *widget)
{
    const QPoint position = widget->rect().center();
    QHelpEvent help(QEvent::ToolTip, position, widget->mapToGlobal(position));
    QApplication::sendEvent(widget, &help);
}

} // namespace

class TestComboBox : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void wheelFilterKeepsTheCurrentItem_data()
    {
        QTest::addColumn<bool>("filtered");
        QTest::newRow("filtered") << true;
        QTest::newRow("plain") << false;
    }

    void wheelFilterKeepsTheCurrentItem()
    {
        QFETCH(bool, filtered);
        QComboBox combo;
        combo.addItems({ QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three") });
        combo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&combo));
        ComboboxWheelIgnoreFilter filter;
        if (filtered)
            combo.installEventFilter(&filter);
        const bool consumed = SendWheel(&combo);
        QCOMPARE(combo.currentIndex(), filtered ? 0 : 1);
        if (filtered)
            QVERIFY(consumed);
        // Other widgets' wheel events pass.
        QLineEdit edit;
        QWheelEvent wheel(QPointF(), QPointF(), QPoint(), QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QVERIFY(!filter.eventFilter(&edit, &wheel));
    }

    void replaceTakesTheOldBoxsPlace()
    {
        QWidget form;
        auto *grid = new QGridLayout(&form);
        auto *before = new QLineEdit(&form);
        auto *after = new QLineEdit(&form);
        QComboBox *box = new QComboBox(&form);
        box->setObjectName(QStringLiteral("codecCombo"));
        box->setMinimumContentsLength(7);
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        box->setContextMenuPolicy(Qt::NoContextMenu);
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        grid->addWidget(before, 0, 0);
        grid->addWidget(box, 0, 1);
        grid->addWidget(after, 1, 0);
        QWidget::setTabOrder(before, box);
        QWidget::setTabOrder(box, after);
        QPointer<QComboBox> old(box);

        ElidedComboBox *replacement = ElidedComboBox::Replace(box);
        QVERIFY(replacement);
        QCOMPARE(box, replacement);
        QVERIFY(old.isNull());
        QCOMPARE(replacement->parentWidget(), &form);
        QCOMPARE(grid->itemAtPosition(0, 1)->widget(), replacement);
        QCOMPARE(grid->indexOf(replacement), 1);
        QCOMPARE(before->nextInFocusChain(), replacement);
        QCOMPARE(replacement->nextInFocusChain(), after);

        QCOMPARE(replacement->objectName(), QStringLiteral("codecCombo"));
        QCOMPARE(replacement->minimumContentsLength(), 7);
        QCOMPARE(replacement->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(replacement->contextMenuPolicy(), Qt::NoContextMenu);
        QCOMPARE(replacement->sizeAdjustPolicy(), QComboBox::AdjustToContents);

        QCOMPARE(replacement->view()->textElideMode(), Qt::ElideMiddle);
        auto *style = dynamic_cast<ElidedStyle *>(replacement->style());
        QVERIFY(style);
        QCOMPARE(style->GetElideMode(), Qt::ElideMiddle);
        QVERIFY(replacement->findChild<ComboboxWheelIgnoreFilter *>());
        QVERIFY(replacement->findChild<ComboboxFocusDrawingEventFilter *>());
        QVERIFY(dynamic_cast<ElidedItemDelegate *>(replacement->view()->itemDelegate()));

        QComboBox *none = nullptr;
        QCOMPARE(ElidedComboBox::Replace(none), nullptr);
    }

    void replaceWithoutLayoutStillSwapsTheBox()
    {
        QWidget parent;
        QComboBox *box = new QComboBox(&parent);
        ElidedComboBox *replacement = ElidedComboBox::Replace(box);
        QCOMPARE(box, replacement);
        QCOMPARE(replacement->parentWidget(), &parent);
        QCOMPARE(parent.findChildren<QComboBox *>().size(), 1);
    }

    void elidedStyleShortensTexts_data()
    {
        QTest::addColumn<Qt::TextElideMode>("mode");
        QTest::newRow("right") << Qt::ElideRight;
        QTest::newRow("middle") << Qt::ElideMiddle;
    }

    void elidedStyleShortensTexts()
    {
        QFETCH(Qt::TextElideMode, mode);
        auto *recorder = new TextRecordingStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        ElidedStyle style(recorder);
        QCOMPARE(style.GetElideMode(), Qt::ElideRight);
        style.SetElideMode(mode);
        QImage image(400, 30, QImage::Format_ARGB32);
        QPainter painter(&image);
        const QRect narrow(0, 0, 80, 30);
        style.drawItemText(&painter, narrow, Qt::AlignLeft, QPalette(), true, kLongText);
        style.drawItemText(&painter, image.rect(), Qt::AlignLeft, QPalette(), true, "Short");

        QCOMPARE(recorder->texts.size(), 2);
        QCOMPARE(recorder->texts.at(0),
            painter.fontMetrics().elidedText(kLongText, mode, narrow.width()));
        QVERIFY(recorder->texts.at(0).contains(QChar(0x2026)));
        QCOMPARE(recorder->texts.at(1), QStringLiteral("Short"));
    }

    void setElideModeReachesTheListAndTheStyle()
    {
        ElidedComboBox combo;
        QVERIFY(qobject_cast<QListView *>(combo.view()));
        QCOMPARE(dynamic_cast<ElidedStyle *>(combo.style())->GetElideMode(), Qt::ElideRight);
        combo.SetElideMode(Qt::ElideLeft);
        QCOMPARE(combo.view()->textElideMode(), Qt::ElideLeft);
        QCOMPARE(dynamic_cast<ElidedStyle *>(combo.style())->GetElideMode(), Qt::ElideLeft);
    }

    void elidedBoxesLeaveTheApplicationStyleAlone()
    {
        QStyle *application = QApplication::style();
        {
            ElidedComboBox first;
            ElidedComboBox second;
            QVERIFY(first.style() != application);
            QVERIFY(first.style() != second.style());
        }
        QCOMPARE(QApplication::style(), application);
        QCOMPARE(application->proxy(), application);

        // Under an application style sheet too; the boxes go without touching a dead style.
        qApp->setStyleSheet(QStringLiteral("QComboBox { padding: 2px; }"));
        {
            ElidedComboBox combo;
            combo.addItem(kLongText);
            combo.resize(90, 30);
            combo.grab();
        }
        qApp->setStyleSheet(QString());
    }

    void elidedStyleDrawsThroughTheApplicationsKindOfStyle()
    {
        const QString previous = QApplication::style()->name();
        QApplication::setStyle(new FocusDrawingProxyStyle(QStyleFactory::create("windows")));
        for (const QString &sheet : { QString(), QStringLiteral("QComboBox { margin: 1px; }") }) {
            qApp->setStyleSheet(sheet);
            ElidedComboBox combo;
            auto *elided = combo.findChild<ElidedStyle *>();
            QVERIFY(elided);
            auto *focus = qobject_cast<FocusDrawingProxyStyle *>(elided->baseStyle());
            QVERIFY2(focus, qPrintable(sheet));
            QCOMPARE(focus->baseStyle()->name(), QStringLiteral("windows"));
            QCOMPARE(focus->pixelMetric(QStyle::PM_SmallIconSize),
                QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize));
        }
        qApp->setStyleSheet(QString());
        QApplication::setStyle(previous);
    }

    void currentTextToolTipOnlyWhenElided_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        QTest::newRow("long") << kLongText << true;
        QTest::newRow("short") << QStringLiteral("Hi") << false;
        QTest::newRow("markup stays text") << QStringLiteral("<b>bold</b> ") + kLongText << true;
    }

    void currentTextToolTipOnlyWhenElided()
    {
        QFETCH(QString, text);
        QFETCH(bool, shown);
        ElidedComboBox combo;
        combo.addItem(text);
        combo.resize(120, 30);
        combo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&combo));

        SendToolTipRequest(&combo);
        QCOMPARE(QToolTip::isVisible(), shown);
        if (!shown)
            return;
        QTextDocument shownText;
        shownText.setHtml(QToolTip::text());
        QCOMPARE(Qt::mightBeRichText(QToolTip::text()) ? shownText.toPlainText() : QToolTip::text(),
            text);
    }

    void delegateShowsTheToolTipWhenTheItemDoesNotFit_data()
    {
        QTest::addColumn<int>("extraWidth");
        QTest::addColumn<bool>("shown");
        QTest::newRow("narrower") << -40 << true;
        QTest::newRow("exactly as wide") << 0 << true;
        QTest::newRow("wider") << 1 << false;
    }

    void delegateShowsTheToolTipWhenTheItemDoesNotFit()
    {
        QFETCH(int, extraWidth);
        QFETCH(bool, shown);
        QStandardItemModel model;
        model.appendRow(new QStandardItem(kLongText));
        QListView view;
        view.setModel(&model);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        ElidedItemDelegate delegate;
        const QModelIndex index = model.index(0, 0);

        QStyleOptionViewItem option;
        option.initFrom(&view);
        const QSize hint = delegate.sizeHint(option, index);
        option.rect = QRect(QPoint(0, 0), QSize(hint.width() + extraWidth, hint.height()));
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), view.mapToGlobal(QPoint(5, 5)));
        QCOMPARE(delegate.helpEvent(&help, &view, option, index), shown);
        QCOMPARE(QToolTip::isVisible(), shown);
        if (shown)
            QCOMPARE(QToolTip::text(), kLongText);

        // Other help events hide the tooltip; missing arguments do nothing.
        QHelpEvent whatsThis(QEvent::WhatsThis, QPoint(5, 5), view.mapToGlobal(QPoint(5, 5)));
        QVERIFY(!delegate.helpEvent(&whatsThis, &view, option, index));
        QTRY_VERIFY(!QToolTip::isVisible());
        QVERIFY(!delegate.helpEvent(nullptr, &view, option, index));
        QVERIFY(!delegate.helpEvent(&help, nullptr, option, index));
    }
};

QTEST_MAIN(TestComboBox)
#include "tst_combobox.moc"
