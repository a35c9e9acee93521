#pragma once

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QWidget>

#include "ksgui/windows/externalshadowwidget.h"

namespace common::gui::ext {

/// A widget of class T with a drop shadow, drawn either by a separate window outside it
/// (external, the default) or by a graphics effect on the widget itself (internal).
template<class T>
class ShadowedWidgetItem : public T
{
public:
    explicit ShadowedWidgetItem(QWidget *parent = nullptr)
        : ShadowedWidgetItem(true, parent)
    {
    }

    ShadowedWidgetItem(bool external, QWidget *parent)
        : T(parent)
    {
        SetShadowIsExternal(external);
    }

    ~ShadowedWidgetItem() override { delete m_externalShadow; }

    void SetShadowIsExternal(bool external)
    {
        m_external = external;

        auto *effect = new QGraphicsDropShadowEffect;
        if (m_effect) {
            effect->setBlurRadius(m_effect->blurRadius());
            effect->setOffset(m_effect->offset());
            effect->setColor(m_effect->color());
        }
        QGraphicsDropShadowEffect *previous = m_effect;
        m_effect = effect;

        if (external) {
            // An internal effect of before must not go on drawing a second shadow.
            if (previous && T::graphicsEffect() == previous)
                T::setGraphicsEffect(nullptr);
            auto *shadow = new ExternalShadowWidget(effect, this);
            delete m_externalShadow;
            m_externalShadow = shadow;
        } else {
            delete m_externalShadow;
            m_externalShadow = nullptr;
            T::setGraphicsEffect(effect);
        }
    }

    bool IsShadowExternal() const { return m_external; }

    QSize GetShadowOffset() const
    {
        if (!m_effect)
            return {};
        const QPointF offset = m_effect->offset();
        return QSize(int(offset.x()), int(offset.y()));
    }
    void SetShadowOffset(const QSize &offset)
    {
        if (m_effect)
            m_effect->setOffset(offset.width(), offset.height());
    }

    double GetShadowBlurRadius() const { return m_effect ? m_effect->blurRadius() : 0.0; }
    void SetShadowBlurRadius(double radius)
    {
        if (m_effect)
            m_effect->setBlurRadius(radius);
    }

    QColor GetShadowColor() const { return m_effect ? m_effect->color() : QColor(); }
    void SetShadowColor(const QColor &color)
    {
        if (m_effect)
            m_effect->setColor(color);
    }

protected:
    ExternalShadowWidget *ExternalShadow() const { return m_externalShadow; }

private:
    ExternalShadowWidget *m_externalShadow = nullptr;
    QPointer<QGraphicsDropShadowEffect> m_effect;
    bool m_external = true;
};

} // namespace common::gui::ext
