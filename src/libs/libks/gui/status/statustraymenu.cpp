#include "libks/gui/status/statustraymenu.h"

#include "common/tools/svgicon.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QAction>

namespace ks::gui::status {

namespace {

constexpr int kStatusMenuMarkedWeight = 501;

} // namespace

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
    if ((font.weight() >= kStatusMenuMarkedWeight) == marked)
        return;
    font.setWeight(marked ? QFont::Bold : QFont::Normal);
    action->setFont(font);
}

StatusTrayMenu::StatusTrayMenu(QWidget *parent)
    : QMenu(parent)
{
    setCursor(Qt::PointingHandCursor);
    m_onlineAction = new QAction(tools::svg::SvgIcon::CreateFromSvg(QStringLiteral(
                                     ":/common/icons/default/online-active-16px.svg")),
        QString(), this);
    m_onlineAction->setObjectName(QStringLiteral("onlineAction"));
    addAction(m_onlineAction);
    m_awayAction = new QAction(tools::svg::SvgIcon::CreateFromSvg(
                                   QStringLiteral(":/common/icons/default/away-active-16px.svg")),
        QString(), this);
    m_awayAction->setObjectName(QStringLiteral("awayAction"));
    addAction(m_awayAction);

    m_occupiedMenu = new QMenu(this);
    m_occupiedMenu->setObjectName(QStringLiteral("occupiedMenu"));
    m_occupiedMenu->setIcon(tools::svg::SvgIcon::CreateFromSvg(
        QStringLiteral(":/common/icons/default/busy-active-16px.svg")));
    const auto durations = GetOccupiedDurations();
    for (const auto &duration : durations) {
        auto *action = new QAction(m_occupiedMenu);
        action->setObjectName(QStringLiteral("occupied%1Action").arg(duration.minutes));
        action->setData(QVariant::fromValue(duration.minutes));
        m_occupiedMenu->addAction(action);
        connect(action, &QAction::triggered, this, &StatusTrayMenu::OnOccupiedSelected);
    }
    m_settingsAction = new QAction(m_occupiedMenu);
    m_settingsAction->setObjectName(QStringLiteral("occupiedSettingsAction"));
    m_occupiedMenu->addAction(m_settingsAction);
    // The settings are a page of the main window: choosing them also brings it back.
    connect(m_settingsAction, &QAction::triggered, this, &StatusTrayMenu::occupiedSettingsSelected);
    connect(m_settingsAction, &QAction::triggered, this, &StatusTrayMenu::restoreActivated);
    addMenu(m_occupiedMenu);
    // A tray menu drawn by the desktop shows no fonts, only checks.
    for (QAction *entry : { m_onlineAction, m_awayAction, m_occupiedMenu->menuAction() })
        entry->setCheckable(true);

    connect(m_onlineAction, &QAction::triggered, this, &StatusTrayMenu::OnOnlineSelected);
    connect(m_onlineAction, &QAction::triggered, this, &StatusTrayMenu::onlineSelected);
    connect(m_awayAction, &QAction::triggered, this, &StatusTrayMenu::OnAwaySelected);
    connect(m_awayAction, &QAction::triggered, this, &StatusTrayMenu::awaySelected);

    Retranslate();
    SetStatus(m_statusIndex);
}

void StatusTrayMenu::SetStatus(int index)
{
    QAction *picked = nullptr;
    if (index == StatusIndexOnline)
        picked = m_onlineAction;
    else if (index == StatusIndexAway)
        picked = m_awayAction;
    else if (index == StatusIndexOccupied)
        picked = m_occupiedMenu->menuAction();
    SetActionMarked(m_onlineAction, false);
    SetActionMarked(m_awayAction, false);
    SetActionMarked(m_occupiedMenu->menuAction(), false);
    m_markedAction = picked;
    SetActionMarked(picked, true);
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
    SetActionMarked(m_onlineAction, m_markedAction != m_onlineAction);
}

void StatusTrayMenu::OnAwaySelected()
{
    SetActionMarked(m_awayAction, m_markedAction != m_awayAction);
}

void StatusTrayMenu::OnOccupiedSelected()
{
    if (auto *action = qobject_cast<QAction *>(sender()))
        emit occupiedSelected(action->data().toLongLong());
}

void StatusTrayMenu::Retranslate()
{
    m_onlineAction->setText(tr("В сети"));
    m_awayAction->setText(tr("Отошел"));
    m_occupiedMenu->menuAction()->setText(tr("Не беспокоить"));
    const auto durations = GetOccupiedDurations();
    const auto actions = m_occupiedMenu->actions();
    for (QAction *action : actions) {
        for (const auto &duration : durations) {
            if (action->data() == QVariant::fromValue(duration.minutes))
                action->setText(duration.caption);
        }
    }
    m_settingsAction->setText(tr("Настройка"));
}

} // namespace ks::gui::status
