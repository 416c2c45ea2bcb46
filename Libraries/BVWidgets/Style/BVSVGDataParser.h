#pragma once

#include "BVWidgets/Export.h"

#include <QByteArray>

namespace bv {

class ColorStyle;

/// Makes an SVG picture follow a colour style.
///
/// "$(int:Name)" and "$(double:Name)" become the style's numbers. "$(color:Name)" becomes a reference to a gradient,
/// which is added to the picture's definitions. Faults are logged, and leave their placeholder in the text.
class BV_WIDGETS_EXPORT BVSVGDataParser {
public:
    BVSVGDataParser() = delete;

    /// With the current style.
    static QByteArray parse(const QByteArray& data);
    static QByteArray parse(const QByteArray& data, const ColorStyle& style);

private:
    enum PlaceholderType { IntegerPlaceholder, ColorPlaceholder, DoublePlaceholder };
    struct Replacements;

    static void processPlaceholders(const QByteArray& data, const ColorStyle& style, PlaceholderType type,
                                    Replacements& replacements);
};

} // namespace bv
