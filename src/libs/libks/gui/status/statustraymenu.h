#pragma once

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
struct OccupiedDuration
{
    quint32 minutes = 0;
    QString caption;
};

/// 15 minutes to 24 hours, with translated captions.
LIBKS_EXPORT QList<OccupiedDuration> GetOccupiedDurations();
/// Marks an action by a bold font (and its check mark when it is checkable).
LIBKS_EXPORT void SetActionMarked(QAction *action, bool marked);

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

    QAction *m_onlineAction = nullptr;
    QAction *m_awayAction = nullptr;
    QAction *m_markedAction = nullptr;
    QMenu *m_occupiedMenu = nullptr;
    int m_statusIndex = StatusIndexOther;
    QAction *m_settingsAction = nullptr;
};

} // namespace ks::gui::status
