#include <QtTest/QtTest>

#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include "ksgui/utils/textutils.h"
#include "ksgui/widgets/elidelabel.h"

using common::gui::ext::CElideLabel;

namespace {

const QChar kEllipsis(0x2026);

// Painting is what elides; grab() paints without a window system.
QString Shown(CElideLabel &label)
{
    label.grab();
    return label.QLabel::text();
}

} // namespace

class TestElidedLabel : public QObject
{
    Q_OBJECT

private slots:
    void elidesPlainTextToItsWidth();
    void textEndingInEllipsisThatFitsIsNotElided();
    void plainElidingFlag_data();
    void plainElidingFlag();
    void htmlSections();
    void htmlElidingKeepsMarkup_data();
    void htmlElidingKeepsMarkup();
    void switchingFormatWithSameTextEmitsOnce();
    void outsideTextIsNeverMarkup();
    void copiesAnotherLabel();
    void clickAndPopupMenu();
    void minimumSizeHintIsTheEllipsis();
    void splitTextWrapsAtForty();
};

void TestElidedLabel::elidesPlainTextToItsWidth()
{
    CElideLabel label;
    const QString text = QStringLiteral("Incoming conversation");
    label.setPlainText(text);
    label.resize(40, 20);

    const QString shown = Shown(label);
    QVERIFY2(shown.endsWith(kEllipsis), qPrintable(shown));
    QVERIFY(shown.size() < text.size());
    QVERIFY(label.isElided());
    QCOMPARE(label.text(), text);
    QVERIFY(label.toolTip().contains(text));

    label.resize(label.fontMetrics().horizontalAdvance(text) + 20, 20);
    QCOMPARE(Shown(label), text);
    QVERIFY(!label.isElided());
    QVERIFY(label.toolTip().isEmpty());
}

void TestElidedLabel::textEndingInEllipsisThatFitsIsNotElided()
{
    CElideLabel label;
    const QString text = QStringLiteral("Connecting") + kEllipsis;
    label.setPlainText(text);
    label.resize(label.fontMetrics().horizontalAdvance(text) + 20, 20);
    QCOMPARE(Shown(label), text);
    QVERIFY(!label.isElided());
    QVERIFY(label.toolTip().isEmpty());
}

void TestElidedLabel::plainElidingFlag_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("extraWidth");
    QTest::addColumn<bool>("elided");
    QTest::newRow("fits") << "Alice" << 10 << false;
    QTest::newRow("too wide") << "Alice Wonderland" << -30 << true;
    QTest::newRow("ends in ellipsis and fits")
        << QString("Wait" + QString(kEllipsis)) << 10 << false;
    QTest::newRow("empty") << "" << 0 << false;
}

void TestElidedLabel::plainElidingFlag()
{
    QFETCH(QString, text);
    QFETCH(int, extraWidth);
    QFETCH(bool, elided);
    const QFontMetrics metrics(QApplication::font());
    const int width = qMax(1, metrics.horizontalAdvance(text) + extraWidth);
    bool result = !elided;
    const QString shown =
        CElideLabel::GetElidedPlainText(text, metrics, Qt::TextSingleLine, width, result);
    QCOMPARE(result, elided);
    QCOMPARE(shown == text, !elided);
}

void TestElidedLabel::htmlSections()
{
    const QString html = QStringLiteral("<b>Hello</b> world");
    const QMap<int, QString> sections = CElideLabel::SplitHtmlIntoSections(html);
    const QMap<int, QString> expected { { 0, QStringLiteral("<b>") },
        { 3, QStringLiteral("Hello") }, { 8, QStringLiteral("</b>") },
        { 12, QStringLiteral(" world") } };
    QCOMPARE(sections, expected);

    QString joined;
    for (const QString &section :
        CElideLabel::SplitHtmlIntoSections(QStringLiteral("a<i>b</i><br/>c &amp; d<unclosed")))
        joined += section;
    QCOMPARE(joined, QStringLiteral("a<i>b</i><br/>c &amp; d<unclosed"));
}

void TestElidedLabel::htmlElidingKeepsMarkup_data()
{
    // Widths are given by a visible text; the shown text is what the font metrics keep.
    QTest::addColumn<QString>("widthOf");
    QTest::addColumn<bool>("cutInBoldWord");
    QTest::addColumn<bool>("elided");
    QTest::newRow("everything fits") << "Hello world  " << false << false;
    QTest::newRow("cut in the plain word") << QStringLiteral("Hello wo") << false << true;
    QTest::newRow("cut in the bold word: the rest is emptied")
        << QString("Hel" + QString(kEllipsis)) << true << true;
}

void TestElidedLabel::htmlElidingKeepsMarkup()
{
    QFETCH(QString, widthOf);
    QFETCH(bool, cutInBoldWord);
    QFETCH(bool, elided);

    const QString html = QStringLiteral("<b>Hello</b> world");
    const QFontMetrics metrics(QApplication::font());
    const int width = metrics.horizontalAdvance(widthOf);
    const QString visible = metrics.elidedText(
        QStringLiteral("Hello world"), Qt::ElideRight, width, Qt::TextSingleLine);
    bool result = !elided;
    const QString shown =
        CElideLabel::GetElidedHtml(html, metrics, Qt::TextSingleLine, width, result);
    QCOMPARE(result, elided);
    if (!elided) {
        QCOMPARE(shown, html);
        return;
    }
    QVERIFY(visible.endsWith(kEllipsis));
    if (cutInBoldWord) {
        QVERIFY(!visible.contains(QLatin1Char(' ')));
        QCOMPARE(shown, QStringLiteral("<b>") + visible + QStringLiteral("</b>"));
    } else {
        QVERIFY(visible.startsWith(QStringLiteral("Hello ")));
        QCOMPARE(shown, QStringLiteral("<b>Hello</b>") + visible.mid(5));
    }
    QCOMPARE(CElideLabel::ToPlainText(shown), visible);
}

void TestElidedLabel::switchingFormatWithSameTextEmitsOnce()
{
    CElideLabel label;
    QSignalSpy changed(&label, &CElideLabel::textChanged);
    const QString text = QStringLiteral("<b>Bold</b> name");
    label.setHtml(text);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(label.textFormat(), Qt::RichText);
    label.resize(400, 20);
    QCOMPARE(Shown(label), text);

    label.setPlainText(text);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(label.textFormat(), Qt::PlainText);
    QCOMPARE(Shown(label), text);
}

void TestElidedLabel::outsideTextIsNeverMarkup()
{
    // A remote display name that looks like markup is shown and offered as it is.
    const QString remote = QStringLiteral("<img src=x><b>Mallory</b> calling you now");
    CElideLabel label(remote);
    QCOMPARE(label.textFormat(), Qt::PlainText);
    label.resize(50, 20);
    const QString shown = Shown(label);
    QVERIFY(shown.startsWith(QStringLiteral("<img")));
    QVERIFY(label.isElided());

    QTextDocument tip;
    tip.setHtml(label.toolTip());
    QCOMPARE(tip.toPlainText(), remote);
}

void TestElidedLabel::copiesAnotherLabel()
{
    QWidget parent;
    QLabel plain(QStringLiteral("<b>looks like markup</b>"), &parent);
    plain.setObjectName(QStringLiteral("windowHeaderLabel"));
    plain.setIndent(4);
    plain.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    plain.setCursor(Qt::PointingHandCursor);
    plain.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    CElideLabel copy(plain);
    QCOMPARE(copy.parentWidget(), &parent);
    QCOMPARE(copy.objectName(), QStringLiteral("windowHeaderLabel"));
    QCOMPARE(copy.indent(), 4);
    QCOMPARE(copy.alignment(), Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(copy.cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(copy.sizePolicy(), plain.sizePolicy());
    QCOMPARE(copy.text(), plain.text());
    // A label left to guess its format gives plain text.
    QCOMPARE(copy.textFormat(), Qt::PlainText);

    QLabel rich(QStringLiteral("<i>title</i>"), &parent);
    rich.setTextFormat(Qt::RichText);
    CElideLabel richCopy(rich);
    QCOMPARE(richCopy.textFormat(), Qt::RichText);
}

void TestElidedLabel::clickAndPopupMenu()
{
    CElideLabel label(QStringLiteral("Bob"));
    label.resize(100, 20);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));

    QSignalSpy clicked(&label, &CElideLabel::clicked);
    QTest::mouseClick(&label, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QTest::mouseClick(&label, Qt::RightButton);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(!QApplication::activePopupWidget());

    auto *first = new QMenu;
    first->addAction(QStringLiteral("Copy"));
    QPointer<QMenu> firstGuard(first);
    label.setPopupMenu(first);
    auto *second = new QMenu;
    second->addAction(QStringLiteral("Copy"));
    label.setPopupMenu(second);
    QVERIFY(firstGuard.isNull());

    QTest::mouseClick(&label, Qt::RightButton);
    QTRY_COMPARE(QApplication::activePopupWidget(), second);
    second->close();

    QPointer<QMenu> secondGuard(second);
    label.setPopupMenu(nullptr);
    QVERIFY(secondGuard.isNull());
}

void TestElidedLabel::minimumSizeHintIsTheEllipsis()
{
    CElideLabel label;
    label.setPlainText(QStringLiteral("A rather long window title"));
    const QSize minimum = label.minimumSizeHint();
    QVERIFY(minimum.width() > 0);
    QVERIFY(minimum.width() <= label.fontMetrics().horizontalAdvance(kEllipsis) + 2);
    QVERIFY(minimum.height() >= label.fontMetrics().height());
    QVERIFY(minimum.width() < label.sizeHint().width());
}

void TestElidedLabel::splitTextWrapsAtForty()
{
    CElideLabel label;
    const QString text = QString(45, QLatin1Char('x')) + QStringLiteral(" tail\nshort");
    QCOMPARE(label.SplitText(text), common::utils::TextUtils::SplitText(text, 40));
    QCOMPARE(label.SplitText(text).split(QLatin1Char('\n')).first().size(), 40);
}

QTEST_MAIN(TestElidedLabel)
#include "tst_elidedlabel.moc"
