#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QLayout>
#include <QtWidgets/QWidget>

#include "ksgui/windows/framelesswindowheaderwidget.h"

namespace common::gui::ext {

/// A top-level window of class T (QWidget or QDialog) without the system frame, which puts
/// its own header bar into a container that the window names.
template<class T>
class FramelessWindowItem : public T
{
public:
    explicit FramelessWindowItem(QWidget *parent = nullptr)
        : T(parent)
    {
    }

    /// The widget whose layout receives the header bar, or none.
    virtual QWidget *GetHeaderContainer() = 0;

protected:
    /// (Re)creates the header bar at the end of the container's layout; an earlier header
    /// leaves the layout but stays in place.
    virtual void ResetFramelessWindowHeader()
    {
        QWidget *container = GetHeaderContainer();
        if (!container || !container->layout())
            return;
        if (m_header)
            container->layout()->removeWidget(m_header);
        m_header = CreateFramelessWindowHeader(container);
        container->layout()->addWidget(m_header);
    }

    virtual void SetHeaderText(const QString &title)
    {
        if (m_header)
            m_header->SetHeaderText(title);
    }

    FramelessWindowHeaderWidget *Header() const { return m_header; }

private:
    virtual FramelessWindowHeaderWidget *CreateFramelessWindowHeader(QWidget *parent)
    {
        return new FramelessWindowHeaderWidget(this, parent);
    }

    QPointer<FramelessWindowHeaderWidget> m_header;
};

} // namespace common::gui::ext
