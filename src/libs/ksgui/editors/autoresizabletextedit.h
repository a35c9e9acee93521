#pragma once

#include <QtCore/QSizeF>
#include <QtCore/QUrl>
#include <QtWidgets/QTextEdit>

#include "ksgui/ksgui_export.h"

namespace common::gui::ext {

/// A text edit whose height follows its document between a minimum and a maximum. It limits the
/// length of its plain text, hides its placeholder while focused, reports user edits with the
/// text before and after, and turns clicks into clicked() or, on a link, anchorClicked().
class KSGUI_EXPORT AutoResizableTextEdit : public QTextEdit
{
    Q_OBJECT
    Q_PROPERTY(int minHeight READ GetMinHeight WRITE SetMinHeight)
    Q_PROPERTY(int maxHeight READ GetMaxHeight WRITE SetMaxHeight)
    Q_PROPERTY(int maxLenth READ GetMaxLength WRITE SetMaxLength)
    Q_PROPERTY(int documentMargin READ GetDocumentMargin WRITE SetDocumentMargin)
    Q_PROPERTY(QString placeholder READ GetPlaceholder WRITE SetPlaceholder)

public:
    explicit AutoResizableTextEdit(QWidget *parent = nullptr);
    /// Takes over the parent and the settings of a text edit built by a form (not its text).
    explicit AutoResizableTextEdit(const QTextEdit &other);

    virtual int GetDocumentMargin() const;
    virtual void SetDocumentMargin(int margin);
    virtual int GetMinHeight() const;
    virtual void SetMinHeight(int height);
    virtual int GetMaxHeight() const;
    virtual void SetMaxHeight(int height);
    virtual int GetMaxLength() const;
    /// Also trims the text at once.
    virtual void SetMaxLength(int length);
    virtual QString GetPlaceholder() const;
    /// Shown whenever the editor has no focus.
    virtual void SetPlaceholder(const QString &placeholder);
    virtual void SetClearSelectionOnFocusOut(bool clear);

signals:
    /// The size as resizeEvent sees it, which for a scroll area is the viewport's.
    void heightChanged(int oldHeight, int newHeight);
    void widthChanged(int oldWidth, int newWidth);
    /// A change by the user (typing, paste, drop, the context menu) or by the length limit.
    void textEdited(const QString &oldText, const QString &newText);
    void anchorClicked(const QUrl &link);
    void clicked();
    void focusOut();
    void focusIn();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private slots:
    void CheckFocus();
    void OnDocumentSizeChanged(const QSizeF &size);
    void OnSelectionChanged();
    void OnTextChanged();

private:
    void Initialize();
    void CopySettings(const QTextEdit &other);
    void UpdateTextLength();
    void EmitIfEdited(const QString &before);

    int m_minHeight = 0;
    int m_maxHeight = QWIDGETSIZE_MAX;
    int m_maxLength = 2147483647;
    QString m_placeholder;
    bool m_selectionChanged = false;
    bool m_clearSelectionOnFocusOut = false;
    bool m_contextMenuOpen = false;
};

} // namespace common::gui::ext
