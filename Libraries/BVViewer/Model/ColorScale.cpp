/*
 * Reads a colour scale from JSON, as a label with parallel lists of values and colour channels,
 * and compares two scales with a tolerance for rounding.
 */
#include "BVViewer/Model/ColorScale.h"

#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"

#include <algorithm>
#include <cmath>

namespace bv::viewer {

void ColorScale::setFromJson(const std::string& text)
{
    JsonDocument document;
    document.fromJson(text);
    label = json::getString(document, "Label");
    values = json::getDoubleVector(document, "Values");
    red = json::getDoubleVector(document, "ColorR");
    green = json::getDoubleVector(document, "ColorG");
    blue = json::getDoubleVector(document, "ColorB");
}

bool ColorScale::operator==(const ColorScale& other) const
{
    if (label != other.label || values.size() != other.values.size())
        return false;
    // With fewer than two values, label and count decide alone. This also keeps front() and back()
    // off an empty list.
    if (values.size() < 2)
        return true;

    const auto agree = [](const std::vector<double>& first, const std::vector<double>& second, double tolerance) {
        return std::ranges::equal(first, second, [=](double a, double b) { return std::abs(a - b) <= tolerance; });
    };
    constexpr double colorTolerance = 1e-4;
    // The tolerance for values is a millionth of their span: 0.0005 for a scale from 0 to 500.
    // Lists of different lengths never agree.
    return agree(values, other.values, std::abs(values.back() - values.front()) * 1e-6) &&
           agree(red, other.red, colorTolerance) && agree(green, other.green, colorTolerance) &&
           agree(blue, other.blue, colorTolerance);
}

} // namespace bv::viewer
