/*
 * Builds HTML from the entries of a styled text. toHtml splits each entry into lines, fills in the
 * date and time tokens if the builder asks for it, escapes the result and hands it to addHtmlSpan,
 * which wraps it in the tags of the entry's style. Colours are looked up in the current style on
 * each call, so finished HTML does not follow a later change of style. Unknown sizes and colours
 * are logged unless suppressed, and the text is still written.
 */
#include "BVWidgets/Text/StyledTextConverter.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Style/GlobalColorStyle.h"

#include <QDateTime>

namespace bv {

QString StyledTextConverter::toHtml(const StyledTextBuilder& builder, bool suppressErrors)
{
    const bool hasTokens = builder.getFlags().has(StyledTextBuilder::EvaluateSubstitutionTokens);
    QString html = "<p>";
    for (const StyledTextEntry& entry : builder.getEntries()) {
        // The first line of an entry continues the open paragraph, and only its further lines
        // start new ones. Plain entries "a\nb" and "c" give the paragraphs "a" and "bc".
        const char* separator = "";
        for (const QString& line : QString::fromStdString(entry.getText()).split('\n')) {
            html += std::exchange(separator, "</p>\n<p>");
            // Tokens are replaced before the escaping, so their result is escaped too.
            const QString text = hasTokens ? evaluateSubstitutionTokens(line) : line;
            addHtmlSpan(entry.getStyle(), html, text.toHtmlEscaped(), suppressErrors);
        }
    }
    return html + "</p>";
}

QString StyledTextConverter::evaluateSubstitutionTokens(const QString& text)
{
    // The token's value is the index, so the order has to match the enumeration.
    static constexpr const char* formats[] = {"", "yyyy-MM-dd", "HH:mm:ss", "HH:mm:ss.zzz"};

    QString result;
    qsizetype copied = 0;
    for (qsizetype start = text.indexOf("$("); start >= 0; start = text.indexOf("$(", copied)) {
        const qsizetype end = text.indexOf(')', start);
        // A "$(" that is never closed ends the search, and the rest is copied as it stands.
        if (end < 0)
            break;
        const auto token = StyledText::stringToSubstitutionToken(text.sliced(start + 2, end - start - 2).toStdString());
        result += text.sliced(copied, start - copied) + QDateTime::currentDateTime().toString(formats[token]);
        // Only text up to here has been dealt with. In "at $(X)!" the token starts at 3 and closes
        // at 6, so copying goes on at 7 with the "!".
        copied = end + 1;
    }
    return result + text.sliced(copied);
}

void StyledTextConverter::addHtmlSpan(const StyledTextStyle& style, QString& html, const QString& text,
                                      bool suppressErrors)
{
    QString closingTags;
    const auto open = [&](const QString& tag, const QString& attributes = {}) {
        html += '<' + tag + attributes + '>';
        // Prepending closes the tags in reverse order: h1 followed by u ends with the closing u
        // and then the closing h1.
        closingTags.prepend("</" + tag + '>');
    };

    const int size = style.getTextSize();
    // The number of the size becomes part of the tag's name, so the header values must stay equal
    // to their levels.
    if (size >= StyledTextStyle::Header1 && size <= StyledTextStyle::Header3)
        open('h' + QString::number(size));
    else if (size != StyledTextStyle::Regular && !suppressErrors)
        BV_LOG_ERROR("Unknown TextSize (" << size << ")");
    if (style.getUnderline())
        open("u");
    if (style.getLineTrough())
        open("s");
    // Unstyled text gets no span, which keeps the HTML short.
    if (style.getColorReference() != StyledText::Default || style.getBold() || style.getItalic()) {
        open("span", " style=\"" + getColorFromReference(style.getColorReference(), suppressErrors) +
                         (style.getBold() ? "font-weight:bold;" : "") +
                         (style.getItalic() ? "font-style:italic;" : "") + '"');
    }
    html += text + closingTags;
}

QString StyledTextConverter::getColorFromReference(StyledText::ColorReference reference, bool suppressErrors)
{
    using enum ColorStyleValueEntry;
    static constexpr ColorStyleValueEntry entries[] = {StyledTextHighlight, StyledLightHighlight, StyledTextComment,
                                                       StyledTextWarning, StyledTextError};
    if (reference == StyledText::Default)
        return {};
    // This check also guards the array access below.
    if (reference < StyledText::Highlight || reference > StyledText::Error) {
        if (!suppressErrors)
            BV_LOG_ERROR("Unknown ColorReference (" << static_cast<int>(reference) << ")");
        return {};
    }

    // The offset from Highlight is the index, so the entries have to follow the order of the
    // references.
    const ColorStyleValueEntry entry = entries[reference - StyledText::Highlight];
    const ColorStyle& style = GlobalColorStyle::instance().getCurrentStyle();
    if (style.hasValue(entry))
        return "color: " + style.getValue(entry).toColor().name(QColor::HexArgb) + ';';
    if (!suppressErrors) {
        BV_LOG_ERROR("ColorStyleValue \"" + toString(entry) + "\" is not set in the current color style \"" +
                     style.colorStyleName() + "\"");
    }
    return {};
}

} // namespace bv
