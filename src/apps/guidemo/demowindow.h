#pragma once

#include "ksgui/windows/framelesswidget.h"

namespace guidemo {

/// A frameless window as the installer and the updater build theirs: header bar, a few
/// kit widgets, a resize grip and a shadow drawn in a transparent margin.
class DemoWindow : public common::gui::ext::FramelessWidget
{
    Q_OBJECT
public:
    explicit DemoWindow(QWidget *parent = nullptr);

    QWidget *GetHeaderContainer() override { return m_headerContainer; }

private:
    QWidget *BuildContent(QWidget *parent);

    QWidget *m_headerContainer = nullptr;
};

} // namespace guidemo
