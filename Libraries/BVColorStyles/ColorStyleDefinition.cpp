#include "BVColorStyles/ColorStyleDefinition.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Painters/FillPainter2D.h"
#include "BVGui/Style/ColorStyleTypes.h"
#include "BVGui/Style/ColorStyleValueEntry.h"

#include <charconv>

namespace bv {

namespace {

using Macro = ColorStyleBaseFileMacro;

constexpr const char* parseOrigin = "ColorStyleEditor::parseStyleSheetBaseFile";
const std::string brokenBase = "StyleSheetBase.bvsb file broken";

/// False for an unknown kind.
bool addDefaultEntry(ColorStyleDefinition& definition, const std::string& kind, const std::string& name)
{
    if (kind == toString(Macro::Color))
        definition.painters.try_emplace(name, std::make_unique<FillPainter2D>());
    else if (kind == toString(Macro::File))
        definition.files.try_emplace(name, name);
    else if (kind == toString(Macro::Int))
        definition.integers.try_emplace(name, 0);
    else if (kind == toString(Macro::Double))
        definition.doubles.try_emplace(name, 0.0);
    else
        return false;
    return true;
}

std::string toSixDigits(double value)
{
    char text[32];
    return {text, std::to_chars(text, std::end(text), value, std::chars_format::general, 6).ptr};
}

template <typename Entries, typename ToText>
void replaceMacros(std::string& sheet, Macro kind, const Entries& entries, ToText toText)
{
    for (const auto& [name, value] : entries) {
        const std::string macro = '%' + toString(kind) + ':' + name + '%';
        for (size_t at = sheet.find(macro); at != std::string::npos;) {
            const std::string text = toText(value);
            sheet.replace(at, macro.size(), text);
            at = sheet.find(macro, at + text.size());
        }
    }
}

/// The name under which a painter is stored, which a reader knows: known names, and their old misspellings in their
/// right form. Nothing for any other name, whose painter serves the sheet alone: stored as "Transparent", it would
/// replace the real one when the file is read.
std::optional<std::string> storedPainterName(const std::string& name)
{
    const ColorStyleValueEntry entry = stringToColorStyleValueEntry(name);
    if (entry == ColorStyleValueEntry::Transparent && name != toString(entry))
        return std::nullopt;
    return toString(entry);
}

template <typename Entries>
std::string sectionLine(ColorStyleFileKey key, const Entries& entries, const std::string& valueMember)
{
    JsonDocument array(rapidjson::kArrayType);
    for (const auto& [name, value] : entries) {
        const std::optional<std::string> storedName =
            key == ColorStyleFileKey::Painter ? storedPainterName(name) : std::optional(name);
        if (!storedName)
            continue;
        JsonObject object;
        json::Writer(object, array.GetAllocator())
            .add(toString(ColorStyleFileValue::Name), *storedName)
            .add(valueMember, value);
        json::append(array, std::move(object), array.GetAllocator());
    }
    return toString(key) + array.toJson() + '\n';
}

} // namespace

bool ColorStyleDefinition::addEntriesOfBase(std::string_view base)
{
    constexpr size_t none = std::string_view::npos;
    bool isSound = true;
    for (size_t start = base.find('%'), end = 0; start != none; start = base.find('%', end + 1)) {
        end = base.find_first_of("%\n", start + 1);
        if (end == none || base[end] != '%') {
            BV_LOG_AS(parseOrigin, ERROR_LOG, brokenBase);
            return false;
        }

        const std::string body(base.substr(start + 1, end - start - 1));
        const size_t colon = body.find(':');
        if (colon == none) {
            BV_LOG_AS(parseOrigin, ERROR_LOG, brokenBase);
            isSound = false;
        } else if (colon + 1 == body.size()) {
            BV_LOG_AS(parseOrigin, WARNING_LOG, brokenBase + ": Key empty");
            isSound = false;
        } else if (!addDefaultEntry(*this, body.substr(0, colon), body.substr(colon + 1))) {
            BV_LOG_AS(parseOrigin, WARNING_LOG, brokenBase + ": Invalid key \"" + body.substr(0, colon) + "\"");
            return false;
        }
    }
    return isSound;
}

std::optional<std::string> ColorStyleDefinition::generateFile(std::string base) const
{
    for (const auto& [entry, painter] : painters) {
        if (!painter) {
            BV_LOG_AS("ColorStyleEditor::generateFile", ERROR_LOG, "No painter set");
            return std::nullopt;
        }
    }

    replaceMacros(base, Macro::Color, painters, [](const auto& painter) { return painter->generateQss(); });
    replaceMacros(base, Macro::Double, doubles, toSixDigits);
    replaceMacros(base, Macro::File, files,
                  [](const auto& path) { return toString(ColorStyleFileMacro::Root) + path; });
    replaceMacros(base, Macro::Int, integers, [](int value) { return std::to_string(value); });

    using enum ColorStyleFileKey;
    const std::string valueMember = toString(ColorStyleFileValue::Value);
    return toString(Name) + name + '\n' + sectionLine(Files, files, toString(ColorStyleFileValue::Path)) +
           sectionLine(Integers, integers, valueMember) + sectionLine(Doubles, doubles, valueMember) +
           sectionLine(Painter, painters, "Painter") + toString(Sheet) + '\n' + base;
}

} // namespace bv
