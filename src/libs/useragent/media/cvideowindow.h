#pragma once

#include <QtWidgets/QWidget>

#include "useragent/kuaexport.h"

class QBoxLayout;

namespace KUA {

/// Embeds a native video window made elsewhere: the window becomes a child of this
/// widget, follows its size and visibility, and goes back to its former parent when the
/// widget is destroyed.
class KUA_EXPORT CVideoWindow : public QWidget
{
    Q_OBJECT

public:
    CVideoWindow(WId handle, QWidget *parent = nullptr, QBoxLayout *layout = nullptr,
        Qt::WindowFlags flags = {});
    ~CVideoWindow() override;

    void putIntoLayout(QBoxLayout *layout);
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;

private:
    void attach();
    void detach();
    void get_size();
    void set_size();
    void show_sdl(bool show);

    WId m_handle;
    WId m_oldParent = 0;
    WId m_attachedTo = 0; // the window this widget last made the native window's parent
    QSize m_size { QWIDGETSIZE_MAX, QWIDGETSIZE_MAX };
    bool m_attached = false;
};

} // namespace KUA
