#pragma once

#include "BVGui/Text/StyledTextBuilder.h"
#include "BVWidgets/Export.h"

#include <QString>

namespace bv {

/// Turns styled text into HTML in the colours of the current colour style.
class BV_WIDGETS_EXPORT StyledTextConverter {
public:
    StyledTextConverter() = delete;

    /// One paragraph for each line. The text is escaped, so it cannot add markup of its own.
    static QString toHtml(const StyledTextBuilder& builder, bool suppressErrors = false);

private:
    static QString evaluateSubstitutionTokens(const QString& text);
    static void addHtmlSpan(const StyledTextStyle& style, QString& html, const QString& text, bool suppressErrors);
    static QString getColorFromReference(StyledText::ColorReference reference, bool suppressErrors);
};

} // namespace bv
