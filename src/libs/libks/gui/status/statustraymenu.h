#pragma once

#include <functional>

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtWidgets/QMenu>

#include "libks/libks_export.h"

class QAction;

namespace ks::gui::status {

/// ProfileStatus values: what a status menu marks.
enum ProfileStatus : int {
    StatusIndexOnline = 0,
    StatusIndexAway = 1,
    StatusIndexOccupied = 2,
    StatusIndexOffline = 3,
    StatusIndexOther = 4,
};

/// One do-not-disturb duration a menu offers.
struct LIBKS_EXPORT OccupiedDuration
{
    quint32 minutes = 0;
    QString caption;
};

/// 15 minutes to 24 hours, with translated captions.
LIBKS_EXPORT QList<OccupiedDuration> GetOccupiedDurations();
/// Marks an action by a bold font (and its check mark when it is checkable).
LIBKS_EXPORT void SetActionMarked(QAction *action, bool marked);

/// The entries every status menu has: online, away and the do-not-disturb submenu, and the one
/// marked as current.
struct LIBKS_EXPORT StatusEntries
{
    QAction *online = nullptr;
    QAction *away = nullptr;
    QMenu *occupied = nullptr;
    QAction *marked = nullptr;

    /// Adds online and away to the menu, with their icons and names.
    void AddOnlineAndAway(QMenu *menu);
    /// Adds one entry per duration to the submenu, made by `make`, its minutes as data.
    QList<QAction *> AddDurations(const std::function<QAction *(QMenu *)> &make);
    /// The entry of a ProfileStatus index; null for 3, 4 and others.
    QAction *EntryOf(int index) const;
    /// Marks the entry of the index alone.
    void Mark(int index);
    /// A choice marks its entry at once, or unmarks the entry already marked.
    void Chosen(QAction *entry) { SetActionMarked(entry, marked != entry); }
    /// The translated names; the durations' captions come from their stored minutes.
    void SetTexts(const QString &onlineText, const QString &awayText, const QString &occupiedText);
};

/// The presence submenu of the tray icon's menu: online, away and do not disturb for a
/// while. It only reports choices; the current status comes back through SetStatus.
class LIBKS_EXPORT StatusTrayMenu : public QMenu
{
    Q_OBJECT

public:
    explicit StatusTrayMenu(QWidget *parent = nullptr);

    /// Marks the entry of the ProfileStatus index; 3, 4 and others mark nothing.
    void SetStatus(int index);

signals:
    void onlineSelected();
    void awaySelected();
    void occupiedSelected(qint64 minutes);
    void occupiedSettingsSelected();
    void restoreActivated();

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void OnOnlineSelected();
    void OnOccupiedSelected();
    void OnAwaySelected();

private:
    void Retranslate();

    StatusEntries m_entries;
    int m_statusIndex = StatusIndexOther;
    QAction *m_settingsAction = nullptr;
};

} // namespace ks::gui::status
