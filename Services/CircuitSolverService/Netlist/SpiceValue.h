#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bv::circuits {

/// A value of a circuit as an engineer types it: a number, then a scale as SPICE writes it (f p n u m k Meg G T,
/// mil; the letters in any case), then the unit of the quantity, as in 4.7k, 4.7kOhm, 10uF or 100HZ; or the scale in
/// place of the decimal point, as in 1k5, 4n7 or 2R2, and so the letter of the unit, as in 2V5, 4H7 or 1F5 (1.5 F, as
/// 1F is one farad; 1f5 is 1.5 fF). A capital M alone, which SPICE reads as milli and many read as mega, is refused;
/// before a unit it is mega, as in 2.2MOhm or 1MHz.
struct SpiceValue {
    /// The value in the unit of the quantity; absent when the text was refused.
    std::optional<double> value;
    /// Why the text was refused, to follow "which": "uses a decimal comma; write 1.5n instead of 1,5n".
    std::string problem;

    /// `unit` is the unit that may follow the value ("Ohm", "F", "H", "V", "s", "Hz"), or empty for a pure number. A
    /// number without a scale or unit of its own is taken times ten to the `defaultExponent`: in the project's unit.
    static SpiceValue read(std::string_view text, std::string_view unit, int defaultExponent = 0);

    /// The shortest text that a SPICE program reads back as the same number, without a scale.
    static std::string toText(double value);
};

/// A value of a circuit or of its analysis that cannot be simulated as it stands; the text says which and why.
class ValueRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    /// "\"Capacity\" of C1 is \"1,5nF\", which uses a decimal comma; ...", or "... is empty."
    static ValueRefused about(const std::string& property, const std::string& owner, const std::string& text,
                              const std::string& problem);
};

} // namespace bv::circuits
