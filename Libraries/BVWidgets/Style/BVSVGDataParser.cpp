/*
 * Fills the placeholders of an SVG template with values from a colour style. One pass for each
 * placeholder type reads the unchanged input and collects its results in a shared Replacements;
 * only then is the text substituted. Colours become definitions with generated ids, which go into
 * an existing defs element or a new one behind the root's start tag. A colour without a painter is
 * logged and its placeholder stays in the output.
 */
#include "BVWidgets/Style/BVSVGDataParser.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Style/GlobalColorStyle.h"

#include <QRegularExpression>

namespace bv {

namespace {

/// The position behind the root's start tag, or -1.
qsizetype endOfRootTag(const QByteArray& svg)
{
    // Comments are matched only to be passed over. Latin-1 keeps one character for each byte.
    static const QRegularExpression tag(R"((?s)<!--.*?-->|(<svg(?:\s(?:"[^"]*"|'[^']*'|[^"'>])*+)?>))");
    for (const QRegularExpressionMatch& match : tag.globalMatch(QString::fromLatin1(svg))) {
        if (match.hasCaptured(1))
            return match.capturedEnd();
    }
    return -1;
}

} // namespace

struct BVSVGDataParser::Replacements {
    std::map<QByteArray, QByteArray> texts;
    QByteArray definitions;
    // Shared by all passes of one parse, so ids are unique within a document but start at 0 again
    // in the next.
    int gradientCount = 0;
};

QByteArray BVSVGDataParser::parse(const QByteArray& data)
{
    return parse(data, GlobalColorStyle::instance().getCurrentStyle());
}

QByteArray BVSVGDataParser::parse(const QByteArray& data, const ColorStyle& style)
{
    Replacements replacements;
    for (const PlaceholderType type : {IntegerPlaceholder, ColorPlaceholder, DoublePlaceholder})
        processPlaceholders(data, style, type, replacements);

    QByteArray svg = data;
    // A key ends at its first closing bracket, so "$(int:A)" does not match inside "$(int:AB)".
    for (const auto& [placeholder, text] : replacements.texts)
        svg.replace(placeholder, text);
    if (replacements.definitions.isEmpty())
        return svg;

    if (const qsizetype definitionsEnd = svg.indexOf("</defs>"); definitionsEnd >= 0)
        svg.insert(definitionsEnd, replacements.definitions);
    else if (const qsizetype content = endOfRootTag(svg); content >= 0)
        svg.insert(content, "<defs>" + replacements.definitions + "</defs>");
    else
        BV_LOG_ERROR("Invalid SVG data: svg start tag not found.");
    return svg;
}

void BVSVGDataParser::processPlaceholders(const QByteArray& data, const ColorStyle& style, PlaceholderType type,
                                          Replacements& replacements)
{
    // The type's value is the index, so these rows must follow the order of PlaceholderType.
    static constexpr std::pair<const char*, const char*> kinds[] = {
        {"$(int:", "integer"}, {"$(color:", "color"}, {"$(double:", "double"}};
    const auto [prefix, kind] = kinds[type];

    for (qsizetype start = data.indexOf(prefix), end = 0; start >= 0; start = data.indexOf(prefix, end)) {
        end = data.indexOf(')', start);
        // With no bracket after this point, no later placeholder of this type can be closed
        // either, so the pass ends.
        if (end < 0) {
            BV_LOG_ERROR("Invalid " << kind << " placeholder in SVG data at position " << std::to_string(start)
                                    << ": Closing bracket missing");
            return;
        }
        const QByteArray placeholder = data.sliced(start, end + 1 - start);
        // The final replace covers every occurrence, so a repeated placeholder needs no second
        // definition.
        if (replacements.texts.contains(placeholder))
            continue;

        // "$(int:Width)" loses its 6-character prefix and the bracket, which leaves "Width".
        const std::string name = placeholder.sliced(qstrlen(prefix)).chopped(1).toStdString();
        if (type == IntegerPlaceholder) {
            replacements.texts[placeholder] =
                QByteArray::number(style.getInteger(stringToColorStyleIntegerEntry(name)));
        } else if (type == DoublePlaceholder) {
            replacements.texts[placeholder] = QByteArray::number(style.getDouble(stringToColorStyleDoubleEntry(name)));
        } else if (const auto entry = stringToColorStyleValueEntry(name);
                   style.hasValue(entry) && style.getValue(entry).painter()) {
            const std::string id = "__bv_key_grad_" + std::to_string(replacements.gradientCount++);
            replacements.definitions += style.getValue(entry).toSvgColorString(id);
            replacements.texts[placeholder] = QByteArray::fromStdString("url(#" + id + ")");
        } else {
            BV_LOG_WARNING("Painter for color style entry \"" + name + "\" not found.");
        }
    }
}

} // namespace bv
