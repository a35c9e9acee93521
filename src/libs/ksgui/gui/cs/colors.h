#pragma once

#include <QtCore/QMetaEnum>
#include <QtCore/QObject>

#include "ksgui/ksgui_export.h"

namespace common::gui::cs {

/// The named colours of the palette. The key names are the names used in palette files
/// and in style-sheet placeholders.
class KSGUI_EXPORT Colors : public QObject
{
    Q_OBJECT

public:
    enum Color {
        PrimarySurface,
        PrimarySurfaceDepressed,
        Background,
        BackgroundDepressed,
        SecondarySurface,
        SecondarySurfaceDepressed,
        Highlight,
        DialerBackground,
        MenuBackground,
        BorderOnPrimarySurface,
        Border,
        BorderOnBackground,
        Icons,
        PrimaryFont,
        PrimaryFontDepressed,
        SecondaryFont,
        Placeholder,
        InvertPrimaryFont,
        AccentPrimary,
        AccentPrimaryDisable,
        AccentPrimaryDepressed,
        AccentPrimaryOnMenu,
        AccentWarning,
        AccentError,
        AccentSuccess,
        AccentSuccessHover,
        AccentCallEnd,
        // Not a colour: the number of colours.
        Count
    };
    Q_ENUM(Color)

    Colors();

    /// The key name of a colour, or null for a value outside the enumeration.
    const char *key(Color color) const;

private:
    QMetaEnum m_enum;
};

} // namespace common::gui::cs
