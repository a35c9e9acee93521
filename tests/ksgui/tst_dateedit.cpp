// Date and time fields (formats, masks, bounds, invalid input, calendar picks) and the calendar
// popup (placement, flipping at screen edges, cell painting, locale, style-sheet properties).
#include <QtCore/QTranslator>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtGui/QTextCharFormat>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "ksgui/editors/calendarpopup.h"
#include "ksgui/editors/dateeditwidget.h"
#include "ksgui/editors/timeeditwidget.h"

using common::gui::ext::CalendarPopup;
using common::gui::ext::DateEditWidget;
using common::gui::ext::TimeEditWidget;

namespace {

/// The English translation of the common library, as far as the calendar asks it.
class EnglishCalendarTranslator : public QTranslator
{
public:
    // The calendar's locale name is itself a translatable text, and this answers just that one. An
    // empty result means "no translation", so Qt goes on to other translators or the source text.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "CalendarPopup") == 0 && qstrcmp(source, "ru_RU") == 0)
            return QStringLiteral("en_US");
        return {};
    }
    // A translator without loaded data counts as empty by default. installTranslator() would then
    // return false and widgets would not be told that the language changed.
    bool isEmpty() const override { return false; }
};

// paintCell() is protected in QCalendarWidget. Making it public lets PaintCell() draw a single
// cell without showing a calendar.
class PaintableCalendar : public CalendarPopup
{
public:
    using CalendarPopup::paintCell;
};

const QColor kAccent(0x29, 0x8e, 0xe6);

bool IsAccent(QColor colour)
{
    // Allows each channel to be up to 11 off, since smoothed edges and colour conversion can shift
    // a pixel slightly. Green, 0x8e or 142, passes from 131 to 153.
    return qAbs(colour.red() - kAccent.red()) < 12 && qAbs(colour.green() - kAccent.green()) < 12 &&
        qAbs(colour.blue() - kAccent.blue()) < 12;
}

QImage PaintCell(const QDate &date, const QDate &selected)
{
    PaintableCalendar calendar;
    // A new calendar has today selected. The selection is set explicitly so that today's cell can
    // also be painted as not selected.
    calendar.setSelectedDate(selected);
    QImage image(40, 40, QImage::Format_ARGB32);
    // Gray is a colour the cell is not expected to use, so a white corner later proves that the
    // cell painted its own background.
    image.fill(Qt::gray);
    QPainter painter(&image);
    calendar.paintCell(&painter, image.rect(), date);
    return image;
}

// Counts from the current date, so the tests hold on whatever day they run. The offset must not be
// 0, which would give today.
QDate NotToday(int offset)
{
    return QDate::currentDate().addDays(offset);
}

} // namespace

// Tests that depend on focus or on leaving a field use Open() and the members below. The others
// build a field or a calendar of their own and never touch these pointers.
class TestDateEdit : public QObject
{
    Q_OBJECT

private:
    // Owns the three fields, whose pointers are valid from Open() until cleanup() resets the
    // window.
    std::unique_ptr<QWidget> m_window;
    DateEditWidget *m_date = nullptr;
    TimeEditWidget *m_time = nullptr;
    QLineEdit *m_other = nullptr;

    void Open()
    {
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        m_date = new DateEditWidget(m_window.get());
        m_time = new TimeEditWidget(m_window.get());
        m_other = new QLineEdit(m_window.get());
        layout->addWidget(m_date);
        layout->addWidget(m_time);
        layout->addWidget(m_other);
        m_window->show();
        m_window->activateWindow();
        // Focus can move between the fields only while their window is active, and TypeAndLeave()
        // relies on that.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    /// Types into a field from its start and then leaves it, as a user would.
    void TypeAndLeave(QLineEdit *edit, const QString &digits)
    {
        edit->setFocus();
        QVERIFY(edit->hasFocus());
        // In a masked field typing overwrites from the cursor and steps over the separators, so
        // "15062025" from position 0 becomes "15.06.2025". Starting elsewhere would put the digits
        // into the wrong blanks.
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, digits);
        // Moving the focus ends the editing. That is when bounds and validity are applied, so
        // checks come after this call.
        m_other->setFocus();
        QVERIFY(m_other->hasFocus());
    }

    // The calendar opens as its own window but is still a descendant of the field. It exists
    // before the first opening, so its page can be read without showing it.
    CalendarPopup *Calendar() const { return m_date->findChild<CalendarPopup *>(); }

private slots:
    void cleanup() { m_window.reset(); }

    void dateFieldSetsChooseFormatMaskAndButton_data()
    {
        QTest::addColumn<unsigned>("fields");
        QTest::addColumn<bool>("button");
        // In a Qt input mask "9" stands for a required digit, and the character after ";" fills
        // the blanks.
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        // The field set picks the parts: 7 shows day, month and year, 6 day and month, 3 month and
        // year. A part that is not shown takes Qt's parsing default, so "15.06" gives the year
        // 1900 and "06.2021" the first of the month.
        QTest::newRow("7") << 7u << true << "99.99.9999;_"
                           << "15.06.2021" << QDate(2021, 6, 15);
        QTest::newRow("6") << 6u << true << "99.99;_"
                           << "15.06" << QDate(1900, 6, 15);
        QTest::newRow("3 without button") << 3u << false << "99.9999;_"
                                          << "06.2021" << QDate(2021, 6, 1);
    }

    void dateFieldSetsChooseFormatMaskAndButton()
    {
        QFETCH(unsigned, fields);
        QFETCH(bool, button);
        QFETCH(QString, mask);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        DateEditWidget widget;
        // A new field shows the full date until a field set is chosen.
        QCOMPARE(widget.GetLineEdit()->inputMask(), QStringLiteral("99.99.9999;_"));
        QCOMPARE(widget.GetLineEdit()->objectName(), QStringLiteral("dateLineEdit"));
        widget.SetDateFieldsToDisplay(fields, button);
        QCOMPARE(widget.GetLineEdit()->inputMask(), mask);
        auto *calendarButton =
            widget.findChild<QPushButton *>(QStringLiteral("calendarDateEditButton"));
        QVERIFY(calendarButton);
        // The widget is never shown, so isVisible() would be false in each row. isHidden() tells
        // whether the button itself was hidden.
        QCOMPARE(calendarButton->isHidden(), !button);
        widget.GetLineEdit()->setText(text);
        QCOMPARE(widget.GetDate(), date);
        widget.SetDate(date);
        QCOMPARE(widget.GetLineEdit()->text(), text);
    }

    void timeFieldSetsChooseFormatAndMask_data()
    {
        QTest::addColumn<unsigned>("fields");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("time");
        // 1 shows the hour alone, 3 adds the minutes and 7 the seconds. Parts that are not shown
        // count as zero, so "17" is read as 17:00.
        QTest::newRow("3") << 3u << "99:99;_"
                           << "09:30" << QTime(9, 30);
        QTest::newRow("7") << 7u << "99:99:99;_"
                           << "09:30:15" << QTime(9, 30, 15);
        QTest::newRow("1") << 1u << "99;_"
                           << "17" << QTime(17, 0);
    }

    void timeFieldSetsChooseFormatAndMask()
    {
        QFETCH(unsigned, fields);
        QFETCH(QString, mask);
        QFETCH(QString, text);
        QFETCH(QTime, time);
        TimeEditWidget widget;
        QCOMPARE(widget.GetLineEdit()->inputMask(), QStringLiteral("99:99;_"));
        QCOMPARE(widget.GetLineEdit()->objectName(), QStringLiteral("timeLineEdit"));
        widget.SetTimeFieldsToDisplay(fields);
        QCOMPARE(widget.GetLineEdit()->inputMask(), mask);
        widget.GetLineEdit()->setText(text);
        QCOMPARE(widget.GetTime(), time);
        // Setting the same time back must give the same text, which shows that reading and writing
        // use one format.
        widget.SetTime(time);
        QCOMPARE(widget.GetLineEdit()->text(), text);
    }

    void typedDatesKeepToTheBounds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("emitted");
        // Says whether the calendar turns to the month of the emitted date. It does when the typed
        // date had to be corrected to a bound; a date within the bounds leaves the page where it
        // was.
        QTest::addColumn<bool>("calendarMoved");
        // 15.06.2019 lies before the minimum of 01.01.2020, so the field is rewritten to the
        // minimum and that date is emitted, not the typed one.
        QTest::newRow("below minimum") << "15062019"
                                       << "01.01.2020" << QDate(2020, 1, 1) << true;
        QTest::newRow("above maximum") << "01012031"
                                       << "31.12.2030" << QDate(2030, 12, 31) << true;
        QTest::newRow("inside") << "15062025"
                                << "15.06.2025" << QDate(2025, 6, 15) << false;
    }

    void typedDatesKeepToTheBounds()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QDate, emitted);
        QFETCH(bool, calendarMoved);
        Open();
        m_date->SetMinimumDate(QDate(2020, 1, 1));
        m_date->SetMaximumDate(QDate(2030, 12, 31));
        // Puts the calendar on March 2022, a month that none of the rows emits, so a page that
        // moved can be told from one that stayed.
        m_date->SetDefaultDate(QDate(2022, 3, 10));
        QSignalSpy changed(m_date, &DateEditWidget::dateChanged);

        TypeAndLeave(m_date->GetLineEdit(), typed);
        QCOMPARE(m_date->GetLineEdit()->text(), text);
        // Exactly one signal: rewriting the text to a bound must not report a second change.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toDate(), emitted);
        // The calendar tells the shown year and month but no day, so pages are compared as the
        // first of their month.
        const QDate page(Calendar()->yearShown(), Calendar()->monthShown(), 1);
        QCOMPARE(
            page, calendarMoved ? QDate(emitted.year(), emitted.month(), 1) : QDate(2022, 3, 1));
    }

    void invalidDatesEmptyTheFieldUnlessAllowed_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("shown");
        // February has no 31st, so the mask accepts these digits but no date comes of them. "1506"
        // fills day and month and leaves the four year blanks open.
        QTest::newRow("no such day") << "31022021" << false << "__.__.____";
        QTest::newRow("no such day, allowed") << "31022021" << true << "31.02.2021";
        QTest::newRow("incomplete") << "1506" << false << "__.__.____";
        QTest::newRow("incomplete, allowed") << "1506" << true << "15.06.____";
    }

    void invalidDatesEmptyTheFieldUnlessAllowed()
    {
        QFETCH(QString, typed);
        QFETCH(bool, allowed);
        QFETCH(QString, shown);
        Open();
        m_date->SetInvalidDatePossibility(allowed);
        QSignalSpy changed(m_date, &DateEditWidget::dateChanged);
        TypeAndLeave(m_date->GetLineEdit(), typed);
        // displayText() includes the blanks of the mask, which text() leaves out, so an emptied
        // field can be told from a half-filled one.
        QCOMPARE(m_date->GetLineEdit()->displayText(), shown);
        QCOMPARE(changed.count(), 1);
        // Allowing invalid input changes only what stays in the field. The signal carries an
        // invalid date in both cases, and GetDate() returns one too.
        QVERIFY(!changed.first().first().toDate().isValid());
        QVERIFY(!m_date->GetDate().isValid());
    }

    void leavingAnUntouchedFieldChangesNothing()
    {
        Open();
        QSignalSpy changed(m_date, &DateEditWidget::dateChanged);
        // The focus enters and leaves with no key typed. Leaving alone must not count as a change,
        // or tabbing through a form would report edits.
        m_date->GetLineEdit()->setFocus();
        m_other->setFocus();
        QCOMPARE(changed.count(), 0);
    }

    void pickingADayFillsTheFieldAndClosesTheCalendar()
    {
        Open();
        QList<QString> order;
        connect(m_date, &DateEditWidget::dateSelected, this,
            [&](const QDate &date) { order.append("selected " + date.toString(Qt::ISODate)); });
        connect(m_date, &DateEditWidget::dateChanged, this,
            [&](const QDate &date) { order.append("changed " + date.toString(Qt::ISODate)); });

        m_date->findChild<QPushButton *>(QStringLiteral("calendarDateEditButton"))->click();
        QTRY_VERIFY(Calendar()->isVisible());
        // Emits the calendar's signal directly, because the position of a day's cell depends on
        // style and font. 2024 is a leap year, so the 29th of February is a real date.
        emit Calendar()->clicked(QDate(2024, 2, 29));
        QCOMPARE(m_date->GetLineEdit()->text(), QStringLiteral("29.02.2024"));
        QVERIFY(!Calendar()->isVisible());
        // Both signals must come once, but their order is left open. Sorting puts "changed" before
        // "selected" whichever was emitted first.
        order.sort();
        QCOMPARE(order,
            (QList<QString> {
                QStringLiteral("changed 2024-02-29"), QStringLiteral("selected 2024-02-29") }));
    }

    void setDateMovesTheCalendarAndEmitsNothing()
    {
        DateEditWidget widget;
        QSignalSpy changed(&widget, &DateEditWidget::dateChanged);
        widget.SetDate(QDate(2019, 5, 7));
        QCOMPARE(widget.GetLineEdit()->text(), QStringLiteral("07.05.2019"));
        auto *calendar = widget.findChild<CalendarPopup *>();
        // Setting the date from code also moves the calendar, so the next opening starts at the
        // field's date.
        QCOMPARE(calendar->selectedDate(), QDate(2019, 5, 7));
        QCOMPARE(calendar->monthShown(), 5);

        // An invalid date empties the field. The calendar can't show "no date" and goes back to
        // today, while GetDate() still reports an invalid date.
        widget.SetDate(QDate());
        QCOMPARE(widget.GetLineEdit()->displayText(), QStringLiteral("__.__.____"));
        QCOMPARE(calendar->selectedDate(), QDate::currentDate());
        QVERIFY(!widget.GetDate().isValid());
        // Covers both calls above: neither a valid nor an invalid date set from code is reported
        // as a change by the user.
        QCOMPARE(changed.count(), 0);
    }

    void placeholderCharacterChangesTheBlanks()
    {
        DateEditWidget date;
        date.SetPlaceholderChar(QLatin1Char(' '));
        // Only the blanks change, two, two and four of them; the dots belong to the mask and stay.
        QCOMPARE(date.GetLineEdit()->displayText(), QStringLiteral("  .  .    "));
        TimeEditWidget time;
        time.SetPlaceholderChar(QLatin1Char('-'));
        QCOMPARE(time.GetLineEdit()->displayText(), QStringLiteral("--:--"));
    }

    void timeEditingResetsInvalidTimes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QTime>("emitted");
        QTest::newRow("valid") << "0930" << false << "09:30" << QTime(9, 30);
        // The mask accepts any digits, so hour 25 and minute 61 can be typed and are turned down
        // only when the field is left.
        QTest::newRow("no such time") << "2561" << false << "__:__" << QTime();
        QTest::newRow("no such time, allowed") << "2561" << true << "25:61" << QTime();
        // A lone "9" fills the first of four places. It is not completed to 09:00 but counts as
        // invalid, and the field is emptied.
        QTest::newRow("incomplete") << "9" << false << "__:__" << QTime();
    }

    void timeEditingResetsInvalidTimes()
    {
        QFETCH(QString, typed);
        QFETCH(bool, allowed);
        QFETCH(QString, shown);
        QFETCH(QTime, emitted);
        Open();
        m_time->SetInvalidTimePossibility(allowed);
        QSignalSpy changed(m_time, &TimeEditWidget::timeChanged);
        TypeAndLeave(m_time->GetLineEdit(), typed);
        QCOMPARE(m_time->GetLineEdit()->displayText(), shown);
        // One signal per edit, also when the field is emptied; the receiver then gets an invalid
        // time.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toTime(), emitted);
    }

    void calendarOpensCentredBelowItsAnchorAndFollowsIt()
    {
        QWidget anchor;
        anchor.setGeometry(200, 150, 100, 30);
        anchor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));
        CalendarPopup popup(&anchor);
        QCOMPARE(popup.parentWidget(), &anchor);
        QVERIFY(popup.windowFlags() & Qt::Popup);
        popup.resize(180, 140);
        popup.show();
        // Taken in screen coordinates, as the popup is a window of its own. It is a copy and keeps
        // the old position when the anchor moves.
        const QRect area(anchor.mapToGlobal(QPoint(0, 0)), anchor.size());
        // QRect::bottom() is top + height - 1, so the popup starts on the anchor's last pixel row
        // and not on the one below it.
        QTRY_COMPARE(popup.geometry().top(), area.bottom());
        QCOMPARE(popup.geometry().center().x(), area.center().x());

        anchor.move(anchor.pos() + QPoint(20, 10));
        // The anchor moved by 20 and 10 pixels while the rectangle still holds the old place, so
        // the offsets are added here. The open popup has to follow by itself.
        QTRY_COMPARE(popup.geometry().top(), area.bottom() + 10);
        QTRY_COMPARE(popup.geometry().center().x(), area.center().x() + 20);

        // A popup whose anchor is gone has nothing to hang on to, so it must close too.
        anchor.hide();
        QTRY_VERIFY(!popup.isVisible());
    }

    void calendarFlipsAtTheScreenEdgesAndRemembers_data()
    {
        QTest::addColumn<bool>("nearRight");
        QTest::addColumn<bool>("nearBottom");
        QTest::newRow("right edge") << true << false;
        QTest::newRow("bottom edge") << false << true;
        QTest::newRow("corner") << true << true;
    }

    void calendarFlipsAtTheScreenEdgesAndRemembers()
    {
        QFETCH(bool, nearRight);
        QFETCH(bool, nearBottom);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget anchor;
        // Near the right edge the anchor's centre is about 50 pixels from it, but a centred popup
        // 200 wide needs 100. Near the bottom about 30 pixels remain for a height of 160. The
        // other positions leave room on both sides.
        anchor.setGeometry(nearRight ? screen.right() - 80 : screen.left() + 300,
            nearBottom ? screen.bottom() - 60 : screen.top() + 100, 60, 30);
        anchor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));
        CalendarPopup popup(&anchor);
        popup.resize(200, 160);
        const QRect area(anchor.mapToGlobal(QPoint(0, 0)), anchor.size());

        // The second round opens the same popup again and must end in the same place, starting
        // from the side chosen the first time.
        for (int opening = 0; opening < 2; ++opening) {
            popup.show();
            // Right-aligned with the anchor near the right edge, else centred; above it near
            // the bottom edge, else below. Later openings keep the side that fitted.
            if (nearRight)
                QTRY_COMPARE(popup.geometry().right(), area.right());
            else
                QTRY_COMPARE(popup.geometry().center().x(), area.center().x());
            if (nearBottom)
                QTRY_COMPARE(popup.geometry().bottom(), area.top());
            else
                QTRY_COMPARE(popup.geometry().top(), area.bottom());
            QVERIFY(screen.contains(popup.geometry()));
            // AlignLeft means that the popup extends to the left from the anchor's right edge, and
            // AlignTop that it opens above. Neither is set while the preferred place, centred
            // below, fits.
            QCOMPARE(bool(popup.GetAlignment() & Qt::AlignLeft), nearRight);
            QCOMPARE(bool(popup.GetAlignment() & Qt::AlignTop), nearBottom);
            popup.hide();
        }
    }

    void cellsPaintTheSelectionAndToday()
    {
        const int centreX = 20;
        // The cell is 40 pixels high, so the dot is expected at 40 * 4 / 5 = 32. Multiplying first
        // keeps the integer division exact.
        const int dotY = 40 * 4 / 5;
        // Selected: a blue disc on white with the number in white.
        const QImage selected = PaintCell(NotToday(3), NotToday(3));
        QCOMPARE(selected.pixelColor(0, 0), QColor(Qt::white));
        // These two points lie 14 pixels left of the centre and 16 above it, clear of the number,
        // so the disc must reach at least that far.
        QVERIFY(IsAccent(selected.pixelColor(6, 20)));
        QVERIFY(IsAccent(selected.pixelColor(centreX, 4)));
        // The middle 16 by 16 pixels lie within the disc, so white there can come only from the
        // number. The count depends on the font, hence the test for more than none.
        int white = 0;
        for (int y = 12; y < 28; ++y)
            for (int x = 12; x < 28; ++x)
                white += selected.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
        QVERIFY(white > 0);

        // Today, not selected: the usual cell with a dot under the number.
        const QImage today = PaintCell(QDate::currentDate(), NotToday(3));
        QVERIFY(IsAccent(today.pixelColor(centreX, dotY)));
        // Five pixels further down the accent must be gone, so the mark is a small dot and not a
        // disc or a bar.
        QVERIFY(!IsAccent(today.pixelColor(centreX, dotY + 5)));
        QVERIFY(!IsAccent(today.pixelColor(2, 2)));

        // Any other day: no dot, no disc.
        const QImage other = PaintCell(NotToday(5), NotToday(3));
        QVERIFY(!IsAccent(other.pixelColor(centreX, dotY)));
        QVERIFY(!IsAccent(other.pixelColor(6, 20)));
    }

    void calendarLocaleFollowsTheTranslation()
    {
        CalendarPopup popup;
        // Without a translator the source text "ru_RU" is itself the locale name.
        QCOMPARE(popup.locale().name(), QStringLiteral("ru_RU"));
        EnglishCalendarTranslator english;
        QVERIFY(QCoreApplication::installTranslator(&english));
        // The locale must change on the existing calendar, not just on new ones. The wait allows
        // for the language change reaching the widget through events.
        QTRY_COMPARE(popup.locale().name(), QStringLiteral("en_US"));
        QCOMPARE(popup.locale().monthName(1), QStringLiteral("January"));
        // Removing the translator must bring the first locale back, and it also keeps English out
        // of the tests that follow.
        QCoreApplication::removeTranslator(&english);
        QTRY_COMPARE(popup.locale().name(), QStringLiteral("ru_RU"));
    }

    void styleSheetPropertiesReachTheTextFormats()
    {
        CalendarPopup popup;
        const QBrush defaultHeader = popup.headerTextFormat().foreground();
        QVERIFY(popup.GetHeaderFontFamily().isEmpty());
        QVERIFY(!popup.GetHeaderTextColor().isValid());
        QVERIFY(!popup.GetWeekendTextColor().isValid());
        // An invalid colour means "not set" and must leave the header's format alone, not paint it
        // with a default-made brush.
        popup.SetHeaderTextColor(QColor());
        QCOMPARE(popup.headerTextFormat().foreground(), defaultHeader);

        // Set by name, as a style sheet does with "qproperty-headerTextColor". Renaming a property
        // would break such sheets without any compile error.
        popup.setProperty("headerTextColor", QColor(Qt::darkGreen));
        popup.setProperty("weekendTextColor", QColor(Qt::red));
        popup.setProperty("headerFontFamily", QStringLiteral("Serif"));
        QCOMPARE(popup.headerTextFormat().foreground().color(), QColor(Qt::darkGreen));
        QCOMPARE(popup.weekdayTextFormat(Qt::Saturday).foreground().color(), QColor(Qt::red));
        QCOMPARE(popup.weekdayTextFormat(Qt::Sunday).foreground().color(), QColor(Qt::red));
        // The weekend colour covers Saturday and Sunday and must not spill over to working days.
        QVERIFY(popup.weekdayTextFormat(Qt::Monday).foreground().color() != QColor(Qt::red));
        QCOMPARE(popup.property("headerFontFamily").toString(), QStringLiteral("Serif"));

        // The family reaches the header once the day view is polished.
        popup.ensurePolished();
        QTRY_COMPARE(popup.headerTextFormat().font().family(), QStringLiteral("Serif"));
    }
};

QTEST_MAIN(TestDateEdit)
#include "tst_dateedit.moc"
