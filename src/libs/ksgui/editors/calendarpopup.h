#pragma once

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtWidgets/QCalendarWidget>

#include "ksgui/ksgui_export.h"

namespace common::gui::ext {

/// A calendar shown as a frameless popup next to an anchor widget. It follows the anchor, flips
/// to the other side when it would leave the screen, and paints the selected day and today in
/// its own way. Its locale follows the interface language.
class KSGUI_EXPORT CalendarPopup : public QCalendarWidget
{
    Q_OBJECT
    Q_PROPERTY(QString headerFontFamily READ GetHeaderFontFamily WRITE SetHeaderFontFamily)
    Q_PROPERTY(QColor headerTextColor READ GetHeaderTextColor WRITE SetHeaderTextColor)
    Q_PROPERTY(QColor weekendTextColor READ GetWeekendTextColor WRITE SetWeekendTextColor)

public:
    /// `anchor` is also the parent; it may be empty.
    explicit CalendarPopup(QWidget *anchor = nullptr);

    virtual QString GetHeaderFontFamily() const;
    virtual void SetHeaderFontFamily(const QString &family);
    virtual QColor GetHeaderTextColor() const;
    virtual void SetHeaderTextColor(const QColor &color);
    virtual QColor GetWeekendTextColor() const;
    virtual void SetWeekendTextColor(const QColor &color);
    /// Makes `widget` the anchor the popup is placed at and follows.
    virtual void SetParentWidget(QWidget *widget);
    /// Where the popup goes: with vertical placement above or below the anchor, else beside it.
    virtual void SetAlignment(Qt::Alignment alignment, bool vertical);

    Qt::Alignment GetAlignment() const { return m_alignment; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintCell(QPainter *painter, const QRect &rect, QDate date) const override;

private:
    void AdjustPos();
    QPoint PlacedPosition() const;
    /// Adds the alignment flags that bring a popup at `placed` back onto the screen.
    bool FlipToFit(const QRect &placed);
    void retranslateUi();

    QString m_headerFontFamily;
    QColor m_headerTextColor;
    QColor m_weekendTextColor;
    QPointer<QWidget> m_anchor;
    Qt::Alignment m_alignment = Qt::AlignHCenter | Qt::AlignBottom;
    bool m_vertical = true;
};

} // namespace common::gui::ext
