/*
 * Collects functions and diagrams from the @seq comments of source files. parseFile keeps one open
 * function while it goes through the lines: a func line starts it, call and self lines add to it,
 * and return, endfunc, the next func line or the end of the file passes it to finalizeFunction,
 * which stores it under its name. Diagram lines are stored at once and leave the open function
 * alone. The line parsers take their arguments apart with getKeyValuePairs. Bad input gives a
 * warning and is passed over, and the first definition of a name wins.
 */
#include "BVCore/Text/String.h"
#include "BVGui/SequenceDiagrams/SequenceDiaCfgParser.h"
#include "BVGui/SequenceDiagrams/SequenceDiaDirectCallCfg.h"
#include "BVGui/SequenceDiagrams/SequenceDiaSelfCallCfg.h"
#include "BVGui/Types/EnumNames.h"
#include "BVSystem/Files/FileSystem.h"

#include <optional>

namespace bv {

namespace {

/// The trimmed rest of the text behind the first of the prefixes that it begins with.
std::optional<std::string> behind(std::string_view text, std::initializer_list<std::string_view> prefixes)
{
    // The order of the prefixes matters only if one begins another. The space at the end of the
    // keywords prevents that: "func " does not match "function x".
    for (const std::string_view prefix : prefixes) {
        if (text.starts_with(prefix))
            return String::trim(text.substr(prefix.size()));
    }
    return std::nullopt;
}

bool isTextKey(const std::string& key)
{
    return key == "txt" || key == "text";
}

bool isFunctionKey(const std::string& key)
{
    return key == "func" || key == "function";
}

std::string unknownKey(const std::string& key, const std::string& kind)
{
    return "Unknown key " + inQuotes(key) + " in " + kind + " definition. Ignoring...";
}

std::string missingKeys(const std::string& kind)
{
    return "Invalid " + kind + " definition. Missing required keys. Ignoring...";
}

std::string alreadyDefined(const std::string& kind, const std::string& name, const std::string& place)
{
    return kind + " already defined { " + inQuotes(kind) + ": " + inQuotes(name) +
           ", \"ExistingDefinition\": " + inQuotes(place) + " }";
}

} // namespace

void SequenceDiaCfgParser::parseFile(const std::filesystem::path& path)
{
    ++m_filesParsed;
    Place place{path.generic_string()};
    SequenceDiaFunctionCfg function;

    // Holds the function by reference, so each check sees it as it stands at that line. A func
    // line without its required keys leaves it invalid, and the commands after it are then ignored
    // as well.
    const auto isInFunction = [&](const std::string& command) {
        if (!function.isValid())
            warn(place, "Ignoring '" + command + "' command outside of function");
        return function.isValid();
    };

    for (const std::string& line : FileSystem::readLines(path.string())) {
        ++place.line;
        const std::optional<std::string> command = behind(String::trim(line), {"//@seq", "// @seq"});
        if (!command)
            continue;

        if (const auto definition = behind(*command, {"func ", "function "})) {
            // The function before may have had no end of its own. It must be stored and cleared
            // first, because parseFunctionLine sets only what its line gives and would otherwise
            // leave the old calls and texts in place.
            finalizeFunction(place, function);
            parseFunctionLine(place, *definition, function);
        } else if (command->starts_with("endfunc")) {
            // Only the beginning is compared, so endfunction ends the function too.
            finalizeFunction(place, function);
        } else if (const auto diagram = behind(*command, {"diagram ", "dia ", "start "})) {
            parseDiagramLine(place, *diagram);
        } else if (const auto call = behind(*command, {"call "})) {
            if (isInFunction("seq call"))
                parseFunctionCallLine(place, *call, function);
        } else if (const auto selfCall = behind(*command, {"selfcall ", "self "})) {
            if (isInFunction("seq " + command->substr(0, command->find(' '))))
                parseSelfCallLine(place, *selfCall, function);
        } else if (const auto value = behind(*command, {"return "}); value && isInFunction("return")) {
            // A return is also the end of the function: a call line behind it counts as outside.
            function.setReturnValue(*value);
            finalizeFunction(place, function);
        }
    }
    // A function that is still open at the end of the file is stored like any other.
    finalizeFunction(place, function);
}

void SequenceDiaCfgParser::parseFunctionLine(const Place& place, const std::string& argument,
                                             SequenceDiaFunctionCfg& function) const
{
    function.setFilePath(place.file);
    function.setLineNr(place.line);
    for (const auto& [key, value] : getKeyValuePairs(place, argument)) {
        if (key == "name")
            function.setName(value);
        else if (key == "life" || key == "lifeline")
            function.setLifeLine(value);
        else if (isTextKey(key) || key == "def" || key == "default")
            function.setDefaultText(value);
        else
            warn(place, unknownKey(key, "function"));
    }
    if (!function.isValid())
        warn(place, missingKeys("function"));
}

void SequenceDiaCfgParser::parseFunctionCallLine(const Place& place, const std::string& argument,
                                                 SequenceDiaFunctionCfg& function) const
{
    auto call = std::make_unique<SequenceDiaDirectCallCfg>();
    // Without pairs the whole argument is the name, so `call foo` does the same as `call
    // func="foo"`.
    const KeyValuePairs pairs = getKeyValuePairs(place, argument);
    if (pairs.empty())
        call->setFunctionName(argument);
    for (const auto& [key, value] : pairs) {
        if (isFunctionKey(key))
            call->setFunctionName(value);
        else if (isTextKey(key))
            call->setText(value);
        else
            warn(place, unknownKey(key, "function call"));
    }

    if (call->isValid())
        function.addCall(std::move(call));
    else
        warn(place, missingKeys("call"));
}

void SequenceDiaCfgParser::parseSelfCallLine(const Place& place, const std::string& argument,
                                             SequenceDiaFunctionCfg& function) const
{
    auto call = std::make_unique<SequenceDiaSelfCallCfg>();
    // Here an argument without pairs is the text, as in `self check the input`.
    const KeyValuePairs pairs = getKeyValuePairs(place, argument);
    if (pairs.empty())
        call->setText(argument);
    for (const auto& [key, value] : pairs) {
        if (isTextKey(key))
            call->setText(value);
        else
            warn(place, unknownKey(key, "self call"));
    }

    if (call->isValid())
        function.addCall(std::move(call));
    else
        warn(place, missingKeys("call"));
}

void SequenceDiaCfgParser::parseDiagramLine(const Place& place, const std::string& argument)
{
    SequenceDiaRefCfg diagram;
    diagram.setFilePath(place.file);
    diagram.setLineNr(place.line);
    for (const auto& [key, value] : getKeyValuePairs(place, argument)) {
        if (key == "name")
            diagram.setName(value);
        else if (isFunctionKey(key))
            diagram.setFunctionName(value);
        else
            warn(place, unknownKey(key, "diagram"));
    }
    if (!diagram.isValid()) {
        warn(place, missingKeys("diagram"));
        return;
    }

    // A copy, because the diagram is moved away in the next statement. try_emplace moves it only
    // if the name is new; otherwise the earlier diagram stays, and the warning tells where that
    // one was defined.
    const std::string name = diagram.getName();
    if (const auto [held, isNew] = m_diagrams.try_emplace(name, std::move(diagram)); !isNew)
        warn(place, alreadyDefined("Diagram", name, lineStr(held->second.getFilePath(), held->second.getLineNr())));
}

// Reads pairs of the form key="value" from left to right. In `name="main" life="App"` the first
// equals sign is at 4 and the quotes are at 5 and 10, so the value is the 4 characters from 6, and
// the search goes on at 11. Values are not trimmed, and a key given twice yields two pairs, of
// which the callers' setters keep the last.
SequenceDiaCfgParser::KeyValuePairs SequenceDiaCfgParser::getKeyValuePairs(const Place& place,
                                                                           const std::string& text) const
{
    constexpr size_t none = std::string::npos;

    KeyValuePairs pairs;
    for (size_t start = 0, equals; (equals = text.find('=', start)) != none;) {
        std::string key = String::trim(text.substr(start, equals - start));
        const size_t opening = text.find('"', equals);
        const size_t closing = opening == none ? none : text.find('"', opening + 1);
        if (closing == none) {
            const std::string which = opening == none ? "opening" : "closing";
            // The pairs found before the broken one are still returned.
            warn(place, "Missing " + which + " quote for value of key " + inQuotes(key));
            break;
        }
        pairs.emplace_back(std::move(key), text.substr(opening + 1, closing - opening - 1));
        // Going on behind the closing quote keeps an equals sign within a value from being taken
        // for that of the next key.
        start = closing + 1;
    }
    return pairs;
}

// Does nothing but clear if no valid function is open, so it may be called at every possible end.
// The place is that of the line which ended the function, not of its definition.
void SequenceDiaCfgParser::finalizeFunction(const Place& place, SequenceDiaFunctionCfg& function)
{
    if (function.isValid()) {
        const std::string name = function.getName();
        if (const auto [held, isNew] = m_functions.try_emplace(name, std::move(function)); !isNew)
            warn(place,
                 alreadyDefined("Function", name, lineStr(held->second.getFilePath(), held->second.getLineNr())));
    }
    // Needed in each case: a stored function has been moved from, while a duplicate or invalid one
    // still holds its data.
    function.clear();
}

} // namespace bv
