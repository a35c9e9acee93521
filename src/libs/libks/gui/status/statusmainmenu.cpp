/*
 * Builds a presence menu out of the shared StatusEntries and turns triggered actions into signals,
 * without setting a status itself. The current status arrives through SetStatus and is shown by a
 * bold font, as the entries are not made checkable here. A highlight requested before showing is
 * applied by a short timer after the show event and then forgotten.
 */
#include "libks/gui/status/statusmainmenu.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

#include "common/tools/svgicon.h"
#include "ksgui/windows/widgetactionsmenu.h"

namespace ks::gui::status {

namespace {

// After the menu has laid itself out and taken the mouse: an earlier active entry is lost.
constexpr int kActivateDelayMs = 10;

} // namespace

StatusMainMenu::StatusMainMenu(QWidget *parent)
    : common::gui::ext::ShadowedMenu(parent)
{
    setCursor(Qt::PointingHandCursor);
    m_entries.AddOnlineAndAway(this);

    auto *occupied = new common::gui::ext::WidgetActionsMenu(this);
    // Set before AddDurations, Retranslate and SetStatus run, because they reach the submenu
    // through this pointer without testing it.
    m_entries.occupied = occupied;
    occupied->setObjectName(QStringLiteral("occupiedMenu"));
    occupied->setIcon(tools::svg::SvgIcon::CreateFromSvg(
        QStringLiteral(":/common/icons/default/busy-active-16px.svg")));
    // What do not disturb silences, above the durations.
    auto *header = new QWidgetAction(occupied);
    auto *frame = new QFrame(occupied);
    frame->setObjectName(QStringLiteral("headerFrame"));
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QHBoxLayout(frame);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_headerLabel = new QLabel(frame);
    m_headerLabel->setObjectName(QStringLiteral("headerLabel"));
    m_headerLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_headerLabel->setWordWrap(true);
    layout->addWidget(m_headerLabel);
    header->setDefaultWidget(frame);
    // Disabled, and its frame lets mouse events through, so the header is only read and cannot be
    // triggered like the entries below it.
    header->setEnabled(false);
    occupied->addAction(header);
    occupied->addSeparator();
    const auto durations =
        m_entries.AddDurations([](QMenu *menu) { return new QWidgetAction(menu); });
    for (QAction *action : durations)
        connect(action, &QAction::triggered, this, &StatusMainMenu::OnOccupiedSelected);
    m_settingsAction = new QWidgetAction(occupied);
    m_settingsAction->setObjectName(QStringLiteral("occupiedSettingsAction"));
    occupied->addAction(m_settingsAction);
    connect(m_settingsAction, &QAction::triggered, this, &StatusMainMenu::occupiedSettingsSelected);
    addMenu(occupied);

    // Qt runs slots in the order they were connected, so the entry is marked before the signal
    // goes out. The other way round, a listener answering with SetStatus(0) at once would make
    // online the marked entry, and Chosen would then unmark it.
    connect(m_entries.online, &QAction::triggered, this, &StatusMainMenu::OnOnlineSelected);
    connect(m_entries.online, &QAction::triggered, this, &StatusMainMenu::onlineSelected);
    connect(m_entries.away, &QAction::triggered, this, &StatusMainMenu::OnAwaySelected);
    connect(m_entries.away, &QAction::triggered, this, &StatusMainMenu::awaySelected);

    Retranslate();
    SetStatus(m_statusIndex);
}

void StatusMainMenu::SetStatus(int index)
{
    m_entries.Mark(index);
    m_statusIndex = index;
}

void StatusMainMenu::showEvent(QShowEvent *event)
{
    common::gui::ext::ShadowedMenu::showEvent(event);
    QTimer::singleShot(kActivateDelayMs, this, &StatusMainMenu::UpdateActiveAction);
}

void StatusMainMenu::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    common::gui::ext::ShadowedMenu::changeEvent(event);
}

void StatusMainMenu::UpdateActiveAction()
{
    // Without a request the index is 4, EntryOf returns null and no entry is made active. The
    // reset makes a highlight last for one showing.
    setActiveAction(m_entries.EntryOf(m_highlightIndex));
    m_highlightIndex = StatusIndexOther;
}

void StatusMainMenu::OnOnlineSelected()
{
    m_entries.Chosen(m_entries.online);
}

void StatusMainMenu::OnAwaySelected()
{
    m_entries.Chosen(m_entries.away);
}

void StatusMainMenu::OnOccupiedSelected()
{
    // The duration comes from the sending action, so a call made outside a signal emits nothing.
    if (auto *action = qobject_cast<QAction *>(sender()))
        emit occupiedSelected(action->data().toLongLong());
}

void StatusMainMenu::Retranslate()
{
    m_headerLabel->setText(
        tr("При установке статуса \"Не беспокоить\" все уведомления и звуки будут отключены"));
    m_entries.SetTexts(tr("В сети"), tr("Отошел"), tr("Не беспокоить"));
    m_settingsAction->setText(tr("Настройка"));
}

} // namespace ks::gui::status
