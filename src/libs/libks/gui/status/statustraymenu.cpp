/*
 * Holds what the status menus share, namely the durations, the marking of an action and the
 * StatusEntries that build, name and mark the entries, and also the tray's own menu made from
 * them. StatusEntries is filled in steps: online and away, then the submenu pointer, then the
 * durations. Only after that may SetTexts and Mark run, as they dereference those pointers. A
 * click leaves as a signal, and the resulting status is expected back through SetStatus, which
 * moves the mark.
 */
#include "libks/gui/status/statustraymenu.h"

#include "common/tools/svgicon.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QAction>

namespace ks::gui::status {

namespace {

// Lies between the two weights SetActionMarked sets, Normal (400) and Bold (700), so a font's
// weight tells whether its action is marked.
constexpr int kStatusMenuMarkedWeight = 501;

} // namespace

// Captions are translated at each call, so a caller asks again after a language change. The
// context is StatusMainMenu's, which lets both menus share one set of translations.
QList<OccupiedDuration> GetOccupiedDurations()
{
    const auto tr = [](const char *text) {
        return QCoreApplication::translate("ks::gui::status::StatusMainMenu", text);
    };
    return { { 15, tr("15 минут") }, { 30, tr("30 минут") }, { 60, tr("1 час") },
        { 120, tr("2 часа") }, { 240, tr("4 часа") }, { 480, tr("8 часов") },
        { 1440, tr("24 часа") } };
}

void SetActionMarked(QAction *action, bool marked)
{
    if (!action)
        return;
    // The check follows the mark even when the font already did: a trigger toggles it alone.
    if (action->isCheckable())
        action->setChecked(marked);
    QFont font = action->font();
    // A font already on the right side of the limit is left alone: at weight 700 with marked true,
    // 700 >= 501 equals true and no font is set.
    if ((font.weight() >= kStatusMenuMarkedWeight) == marked)
        return;
    font.setWeight(marked ? QFont::Bold : QFont::Normal);
    action->setFont(font);
}

void StatusEntries::AddOnlineAndAway(QMenu *menu)
{
    online = new QAction(tools::svg::SvgIcon::CreateFromSvg(
                             QStringLiteral(":/common/icons/default/online-active-16px.svg")),
        QString(), menu);
    online->setObjectName(QStringLiteral("onlineAction"));
    menu->addAction(online);
    away = new QAction(tools::svg::SvgIcon::CreateFromSvg(
                           QStringLiteral(":/common/icons/default/away-active-16px.svg")),
        QString(), menu);
    away->setObjectName(QStringLiteral("awayAction"));
    menu->addAction(away);
}

QList<QAction *> StatusEntries::AddDurations(const std::function<QAction *(QMenu *)> &make)
{
    QList<QAction *> added;
    const auto durations = GetOccupiedDurations();
    for (const auto &duration : durations) {
        QAction *action = make(occupied);
        action->setObjectName(QStringLiteral("occupied%1Action").arg(duration.minutes));
        // The minutes identify the entry: SetTexts finds its caption by them and the menus' slots
        // send them on. For 15 the object name is occupied15Action and the data is 15.
        action->setData(QVariant::fromValue(duration.minutes));
        occupied->addAction(action);
        added.append(action);
    }
    return added;
}

QAction *StatusEntries::EntryOf(int index) const
{
    if (index == StatusIndexOnline)
        return online;
    if (index == StatusIndexAway)
        return away;
    // The submenu is represented by the action that opens it.
    if (index == StatusIndexOccupied)
        return occupied->menuAction();
    return nullptr;
}

void StatusEntries::Mark(int index)
{
    QAction *picked = EntryOf(index);
    // All three are cleared before one is marked, so at most one stays marked, even after Chosen
    // has marked another entry ahead of the status. Index 3 or 4 gives a null entry, which
    // SetActionMarked ignores, and leaves nothing marked.
    SetActionMarked(online, false);
    SetActionMarked(away, false);
    SetActionMarked(occupied->menuAction(), false);
    marked = picked;
    SetActionMarked(picked, true);
}

void StatusEntries::SetTexts(
    const QString &onlineText, const QString &awayText, const QString &occupiedText)
{
    online->setText(onlineText);
    away->setText(awayText);
    occupied->menuAction()->setText(occupiedText);
    const auto durations = GetOccupiedDurations();
    const auto actions = occupied->actions();
    // Separators, the header and the settings entry carry no minutes, so they match no duration
    // and keep their texts.
    for (QAction *action : actions) {
        for (const auto &duration : durations) {
            if (action->data() == QVariant::fromValue(duration.minutes))
                action->setText(duration.caption);
        }
    }
}

StatusTrayMenu::StatusTrayMenu(QWidget *parent)
    : QMenu(parent)
{
    setCursor(Qt::PointingHandCursor);
    m_entries.AddOnlineAndAway(this);

    QMenu *occupied = new QMenu(this);
    m_entries.occupied = occupied;
    occupied->setObjectName(QStringLiteral("occupiedMenu"));
    occupied->setIcon(tools::svg::SvgIcon::CreateFromSvg(
        QStringLiteral(":/common/icons/default/busy-active-16px.svg")));
    const auto durations = m_entries.AddDurations([](QMenu *menu) { return new QAction(menu); });
    for (QAction *action : durations)
        connect(action, &QAction::triggered, this, &StatusTrayMenu::OnOccupiedSelected);
    m_settingsAction = new QAction(occupied);
    m_settingsAction->setObjectName(QStringLiteral("occupiedSettingsAction"));
    occupied->addAction(m_settingsAction);
    // The settings are a page of the main window: choosing them also brings it back.
    connect(m_settingsAction, &QAction::triggered, this, &StatusTrayMenu::occupiedSettingsSelected);
    connect(m_settingsAction, &QAction::triggered, this, &StatusTrayMenu::restoreActivated);
    addMenu(occupied);
    // A tray menu drawn by the desktop shows no fonts, only checks.
    for (QAction *entry : { m_entries.online, m_entries.away, occupied->menuAction() })
        entry->setCheckable(true);

    connect(m_entries.online, &QAction::triggered, this, &StatusTrayMenu::OnOnlineSelected);
    connect(m_entries.online, &QAction::triggered, this, &StatusTrayMenu::onlineSelected);
    connect(m_entries.away, &QAction::triggered, this, &StatusTrayMenu::OnAwaySelected);
    connect(m_entries.away, &QAction::triggered, this, &StatusTrayMenu::awaySelected);

    Retranslate();
    SetStatus(m_statusIndex);
}

void StatusTrayMenu::SetStatus(int index)
{
    m_entries.Mark(index);
    m_statusIndex = index;
}

void StatusTrayMenu::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QMenu::changeEvent(event);
}

void StatusTrayMenu::OnOnlineSelected()
{
    m_entries.Chosen(m_entries.online);
}

void StatusTrayMenu::OnAwaySelected()
{
    m_entries.Chosen(m_entries.away);
}

// Unlike online and away, do not disturb is not marked on the click; its mark appears when
// SetStatus brings index 2.
void StatusTrayMenu::OnOccupiedSelected()
{
    if (auto *action = qobject_cast<QAction *>(sender()))
        emit occupiedSelected(action->data().toLongLong());
}

void StatusTrayMenu::Retranslate()
{
    m_entries.SetTexts(tr("В сети"), tr("Отошел"), tr("Не беспокоить"));
    m_settingsAction->setText(tr("Настройка"));
}

} // namespace ks::gui::status
