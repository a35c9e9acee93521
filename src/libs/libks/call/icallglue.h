#pragma once

#include <QtCore/QString>

#include <libks/libks_export.h>

namespace ks::gui::callcard {

/// What the call card's helpers ask of the interface's call glue. The glue passes a
/// call-back request on to whatever places it.
class LIBKS_EXPORT ICallGlue
{
public:
    virtual ~ICallGlue() = default;

    /// The user asked to be called back on `number` (empty when the contact has none).
    virtual void makeCallback(const QString &number) = 0;
};

} // namespace ks::gui::callcard
