#pragma once

#include <QtWidgets/QWidgetAction>

#include "ksgui/windows/shadowedmenu.h"
#include "libks/gui/status/statustraymenu.h"
#include "libks/libks_export.h"

class QLabel;

namespace common::gui::ext {
class WidgetActionsMenu;
}

namespace ks::gui::status {

/// The presence menu in the widget kit's style: online, away and do not disturb for a while,
/// with a header in the do-not-disturb submenu that says what it silences. Like the tray's
/// menu it only reports choices; the status index marks the current one.
class LIBKS_EXPORT StatusMainMenu : public common::gui::ext::ShadowedMenu
{
    Q_OBJECT

public:
    explicit StatusMainMenu(QWidget *parent = nullptr);

    /// Marks the entry of the ProfileStatus index; 3, 4 and others mark nothing.
    void SetStatus(int index);
    /// The entry of this ProfileStatus index becomes the hovered one at the next showing.
    void SetHighlightIndex(int index) { m_highlightIndex = index; }

signals:
    void onlineSelected();
    void awaySelected();
    void occupiedSelected(qint64 minutes);
    void occupiedSettingsSelected();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void UpdateActiveAction();
    void OnOccupiedSelected();
    void OnOnlineSelected();
    void OnAwaySelected();

private:
    void Retranslate();

    QLabel *m_headerLabel = nullptr;
    StatusEntries m_entries;
    int m_statusIndex = StatusIndexOther;
    int m_highlightIndex = StatusIndexOther;
    QWidgetAction *m_settingsAction = nullptr;
};

} // namespace ks::gui::status
