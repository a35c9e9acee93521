/*
 * Places registered dialogs over a reference window by watching events. A dialog's Show event
 * places that dialog, and a Move or Resize of the window places the registered ones that are
 * visible. The window is the one set explicitly or else the application's activation window,
 * looked up again on each use.
 */
#include "ksgui/dialogs/dialogpositioner.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

#include "singleapplication/singleapplication.h"

namespace common::gui::ext {

DialogPositioner::DialogPositioner(QObject *parent)
    : QObject(parent)
{
}

void DialogPositioner::AddDialog(QWidget *dialog, double heightRatio)
{
    if (!dialog)
        return;
    m_dialogs.insert(dialog, heightRatio);
    dialog->installEventFilter(this);
    connect(dialog, &QObject::destroyed, this, &DialogPositioner::OnDialogDestroyed,
        Qt::UniqueConnection);
}

void DialogPositioner::SetPositionerWindow(QWidget *window)
{
    // The old window has to be released before m_window changes, because window() would return the
    // new one afterwards.
    if (m_windowFiltered) {
        if (QWidget *current = this->window())
            current->removeEventFilter(this);
    }
    m_window = window;
    m_windowFiltered = false;
}

void DialogPositioner::OnDialogDestroyed(QObject *object)
{
    // The widget part is gone already: compare addresses only.
    for (auto it = m_dialogs.begin(); it != m_dialogs.end();) {
        if (static_cast<QObject *>(it.key()) == object)
            it = m_dialogs.erase(it);
        else
            ++it;
    }
}

QWidget *DialogPositioner::window() const
{
    if (m_window)
        return m_window;
    auto *application = qobject_cast<singleapp::SingleApplication *>(QCoreApplication::instance());
    return application ? application->activationWindow() : nullptr;
}

bool DialogPositioner::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *window = this->window();
    // The window may not exist yet when dialogs are added, so the filter is attached at the first
    // event that finds one.
    if (!m_windowFiltered && window) {
        window->installEventFilter(this);
        m_windowFiltered = true;
    }

    switch (event->type()) {
    case QEvent::Show:
        if (watched != window && watched->isWidgetType())
            Reposition(static_cast<QWidget *>(watched));
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // Only the window's own moves count. Reacting to those of the dialogs would make
        // Reposition() trigger itself.
        if (window && watched == window) {
            const QList<QWidget *> dialogs = m_dialogs.keys();
            for (QWidget *dialog : dialogs)
                Reposition(dialog);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void DialogPositioner::Reposition(QWidget *dialog)
{
    QWidget *window = this->window();
    const auto it = m_dialogs.constFind(dialog);
    if (it == m_dialogs.cend() || !dialog->isVisible() || !window)
        return;

    // A window of 1000x800 at screen position (100, 50) with ratio 0.5 makes a dialog 400 high. If
    // it is 400 wide, a dialog window goes to (400, 250) and an embedded one to (300, 200) inside
    // the main window.
    dialog->setFixedHeight(qRound(window->height() * it.value()));
    QRect rect(QPoint(0, 0), dialog->size());
    if (dialog->isWindow()) {
        // A dialog window (with or without a parent) lives in screen coordinates.
        rect.moveCenter(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()).center());
    } else {
        rect.moveCenter(QRect(0, 0, window->width(), window->height()).center());
    }
    dialog->move(rect.topLeft());
}

} // namespace common::gui::ext
