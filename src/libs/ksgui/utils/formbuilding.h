#pragma once

#include <QtCore/QString>
#include <QtWidgets/QFrame>
#include <QtWidgets/QWidget>

namespace common::gui::ext::form {

/// A layout without margins or spacing, named like the one a form would build.
template<class Layout>
Layout *MakeLayout(QWidget *owner, const char *name)
{
    auto *layout = new Layout(owner);
    layout->setObjectName(QString::fromLatin1(name));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

/// A named frame, so that style-sheet rules can address it.
inline QFrame *MakeFrame(QWidget *parent, const char *name)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    return frame;
}

} // namespace common::gui::ext::form
