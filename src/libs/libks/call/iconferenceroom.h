#pragma once

// The room facet the call card reads belongs to the address book.
#include "libks/addressbook/iconferenceroom.h"
