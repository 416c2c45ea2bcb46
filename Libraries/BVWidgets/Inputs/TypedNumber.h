#pragma once

#include "BVCore/Text/String.h"
#include "BVSystem/Text/NumberText.h"

#include <QString>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

namespace bv {

/// The number that a user typed into a number field, with white space around it allowed. A whole number may be
/// written with a fraction or an exponent ("1e1", "10.0"), as the model's readers of whole numbers take it; "2.5" is
/// none. Every number field of the window reads its text by this one rule.
template <typename Number>
std::optional<Number> readTypedNumber(const QString& text)
{
    bool failed = false;
    const std::string typed = text.toStdString();
    const auto number = String::toNumber<Number>(typed, failed);
    if (!failed)
        return number;
    if constexpr (std::is_integral_v<Number>) {
        const std::optional<double> wide = NumberText::parse<double>(typed);
        if (wide && *wide == std::floor(*wide) && *wide >= static_cast<double>(std::numeric_limits<Number>::lowest()) &&
            *wide <= static_cast<double>(std::numeric_limits<Number>::max()))
            return static_cast<Number>(*wide);
    }
    return std::nullopt;
}

} // namespace bv
