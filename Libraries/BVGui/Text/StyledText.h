#pragma once

#include "BVGui/Export.h"

#include <string>
#include <string_view>

namespace bv {

/// What can be streamed into a StyledTextBuilder besides text.
class BV_GUI_EXPORT StyledText {
public:
    /// A colour by its purpose; the client's colour style decides how it looks.
    enum ColorReference : int { Default, Highlight, LightHighlight, Comment, Warning, Error };

    /// Replaced by the current date or time when the text is shown.
    enum SubstitutionToken : int { NoToken, DATE_YYYYMMDD, TIME_HHMMSS, TIME_HHMMSSZZZZ };

    /// Changes the style of the text that follows.
    enum TextControl : int {
        ClearStyle,
        BoldOn,
        BoldOff,
        ItalicOn,
        ItalicOff,
        UnderlineOn,
        UnderlineOff,
        LineTroughOn,
        LineTroughOff,
        SizeHeader1,
        SizeHeader2,
        SizeHeader3,
        SizeRegular,
    };

    StyledText() = delete;

    static std::string toString(ColorReference color);
    static ColorReference stringToColorReference(std::string_view text);
    static std::string toString(SubstitutionToken token);
    static SubstitutionToken stringToSubstitutionToken(std::string_view text);
};

} // namespace bv
