/*
 * Defines the session interface's constructor, which sets no QObject parent, and its destructor.
 */
#include "vpbx/ivpbx.h"

namespace ks::vpbx {

IVPBX::IVPBX()
    : QObject(nullptr)
{
}

IVPBX::~IVPBX() = default;

} // namespace ks::vpbx
