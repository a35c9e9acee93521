#pragma once

/// The text forms of a number.
enum class NumberFormat : int {
    /// The scheme, ":" and the number ("tel:79001234567", "sip:alice@host").
    Uri = 0,
    /// What the telephony engine dials: a phone number alone, others with their scheme.
    Dial = 1,
    /// What lists show: "+7 900 123-45-67" for Russian numbers.
    Display = 2,
    /// The number or identifier alone.
    Raw = 3,
};
