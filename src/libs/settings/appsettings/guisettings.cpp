/*
 * Stores the main window's geometry and the splitter position of each tab that has one. Every
 * number has its own key and accessor pair, and two kinds of combined access sit on top: position
 * and size join two keys each, and the tab functions pick a splitter key through splitterKey().
 * The combined setters emit their own signal after writing, which the single setters such as
 * setX() do not do.
 */
#include "settings/appsettings/guisettings.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

namespace {

const QString kHistorySplitter = QStringLiteral("HistorySplitter");
const QString kCallLogSplitter = QStringLiteral("CallLogSplitter");
const QString kSettingsSplitter = QStringLiteral("SettingsSplitter");
const QString kContactsSplitter = QStringLiteral("ContactsSplitter");
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");
const QString kMaximized = QStringLiteral("Maximized");
const QString kX = QStringLiteral("X");
const QString kY = QStringLiteral("Y");

constexpr double kBaseDpi = 96.0;

/// The splitter key of a tab; empty for a tab without one.
QString splitterKey(settings::MainWindowTab tab)
{
    switch (tab) {
    case settings::MainWindowTab_Contacts:
        return kContactsSplitter;
    case settings::MainWindowTab_History:
        return kHistorySplitter;
    case settings::MainWindowTab_Settings:
        return kSettingsSplitter;
    case settings::MainWindowTab_CallLog:
        return kCallLogSplitter;
    // The empty key makes splitterPosition() return -1 and keeps setSplitterPositionDelayed() from
    // storing anything.
    default:
        return {};
    }
}

} // namespace

GuiSettings::GuiSettings(QObject *parent)
    : SettingsSection(parent)
{
    qRegisterMetaType<settings::MainWindowTab>();
}

int GuiSettings::historySplitter() const
{
    return value(kHistorySplitter, -1).toInt();
}

int GuiSettings::callLogSplitter() const
{
    return value(kCallLogSplitter, -1).toInt();
}

int GuiSettings::settingsSplitter() const
{
    return value(kSettingsSplitter, -1).toInt();
}

int GuiSettings::contactsSplitter() const
{
    return value(kContactsSplitter, -1).toInt();
}

int GuiSettings::width() const
{
    return value(kWidth, -1).toInt();
}

int GuiSettings::height() const
{
    return value(kHeight, -1).toInt();
}

bool GuiSettings::maximized() const
{
    return value(kMaximized, false).toBool();
}

int GuiSettings::x() const
{
    return value(kX, -1).toInt();
}

int GuiSettings::y() const
{
    return value(kY, -1).toInt();
}

double GuiSettings::screenScaleFactor()
{
    // The cast is to the widgets class, so a process with only a QGuiApplication gets 1.0 as well.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return 1.0;
    const QScreen *screen = QGuiApplication::primaryScreen();
    // A screen at 144 logical DPI gives 144 / 96 = 1.5. primaryScreen() is null when there is no
    // screen.
    return screen ? screen->logicalDotsPerInchX() / kBaseDpi : 1.0;
}

QPoint GuiSettings::position() const
{
    return QPoint(x(), y());
}

QSize GuiSettings::size() const
{
    // With nothing saved this is QSize(-1, -1), for which QSize::isValid() is false.
    return QSize(width(), height());
}

void GuiSettings::setSplitterPositionHistory(int x)
{
    setValue(kHistorySplitter, x);
}

void GuiSettings::setSplitterPositionCallLog(int x)
{
    setValue(kCallLogSplitter, x);
}

void GuiSettings::setSplitterPositionSettings(int x)
{
    setValue(kSettingsSplitter, x);
}

void GuiSettings::setSplitterPositionContacts(int x)
{
    setValue(kContactsSplitter, x);
}

void GuiSettings::setWidth(int width)
{
    setValue(kWidth, width);
}

void GuiSettings::setHeight(int height)
{
    setValue(kHeight, height);
}

void GuiSettings::setMaximized(bool maximized)
{
    setValue(kMaximized, maximized);
}

void GuiSettings::setX(int x)
{
    setValue(kX, x);
}

void GuiSettings::setY(int y)
{
    setValue(kY, y);
}

void GuiSettings::setPosition(const QPoint &position)
{
    // The parameter hides the method of the same name, hence the explicit "this".
    if (this->position() == position)
        return;
    setX(position.x());
    setY(position.y());
    // Emitted once, after both coordinates have been handed on, so a move in x and y gives a
    // single combined signal.
    emit positionChanged(position);
}

void GuiSettings::setSize(const QSize &size)
{
    // Leaves without a signal when neither dimension differs from what size() reads.
    if (this->size() == size)
        return;
    setWidth(size.width());
    setHeight(size.height());
    emit sizeChanged(size);
}

void GuiSettings::setSplitterPositionDelayed(settings::MainWindowTab tab, int x)
{
    // Example: 200 is saved and the splitter is dragged to 260, then back to 200. Returning at
    // once on the last step would leave 260 pending.
    if (splitterPosition(tab) == x) {
        // Unchanged against the saved value: only worth storing when a splitter change is
        // pending, which storing the saved value cancels.
        const QStringList pending = pendingValues().keys();
        // The pending keys are joined into one text and searched for "Splitter", so a pending
        // change of any tab's splitter lets the call go on, while pending "Width" or "X" alone
        // does not.
        if (!pending.join(QLatin1Char('_')).contains(QLatin1String("Splitter")))
            return;
    }
    const QString key = splitterKey(tab);
    if (!key.isEmpty())
        setValue(key, x);
    // Also emitted for a tab without a key, although nothing was stored for it.
    emit tabSplitterChanged(tab, x);
}

int GuiSettings::splitterPosition(settings::MainWindowTab tab) const
{
    const QString key = splitterKey(tab);
    // The result -1 therefore stands both for a tab without a splitter and for one whose position
    // was never saved.
    return key.isEmpty() ? -1 : value(key, -1).toInt();
}
