#pragma once

#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtWidgets/QLabel>

#include "ksgui/ksgui_export.h"

class QMenu;

namespace common::gui::ext {

/// A one-line label that shortens its plain or HTML text with an ellipsis to its width,
/// shows the full text as a tooltip when shortened, emits clicked() and can pop up a menu
/// on right click. Text given to setPlainText is never interpreted as markup.
class KSGUI_EXPORT CElideLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CElideLabel(QWidget *parent = nullptr);
    CElideLabel(const QString &text, QWidget *parent = nullptr);
    /// Takes over the other label's parent, object name, indent, alignment, text, size
    /// policy and cursor; the caller puts it into the other's place.
    explicit CElideLabel(const QLabel &other);
    ~CElideLabel() override;

    QString text() const { return m_text; }
    bool isElided() const { return m_elided; }
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    /// Takes ownership of the menu; the previous one is deleted.
    void setPopupMenu(QMenu *menu);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static QString GetElidedPlainText(
        const QString &text, const QFontMetrics &metrics, int flags, int width, bool &elided);
    static QString GetElidedHtml(
        const QString &html, const QFontMetrics &metrics, int flags, int width, bool &elided);
    /// Tags and text runs of the HTML keyed by their start position.
    static QMap<int, QString> SplitHtmlIntoSections(const QString &html);
    static QString ToHtml(const QString &plainText);
    static QString ToPlainText(const QString &html);
    /// Wraps lines longer than 40 characters.
    QString SplitText(const QString &text) const;

public slots:
    void setPlainText(const QString &text);
    void setHtml(const QString &html);

signals:
    void clicked();
    void textChanged(const QString &text);

protected:
    /// Called whenever the shown text or its geometry may have changed.
    virtual void OnUpdate() { }

    int textFlags() const { return int(m_alignment) | Qt::TextSingleLine; }

    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void Init();
    void setText(const QString &text);
    void updateLabel();
    void UpdateToolTip();

    Qt::Alignment m_alignment;
    QString m_text;
    bool m_html = false;
    bool m_elided = false;
    QPointer<QMenu> m_popupMenu;
    mutable QSize m_sizeHint;
    mutable QSize m_minimumSizeHint;
};

} // namespace common::gui::ext
