#pragma once

// Symbols of the stack library that other modules link against.
#define KVSIP_API __attribute__((visibility("default")))
