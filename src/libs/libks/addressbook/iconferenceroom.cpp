#include "libks/addressbook/iconferenceroom.h"

namespace ks::addressbook {

IConferenceRoom::~IConferenceRoom() = default;

} // namespace ks::addressbook
