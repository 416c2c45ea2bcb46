/*
 * Runs a parse over a directory, measures it, and converts the result to and from JSON. Matching
 * files are parsed one after another, then functions and diagrams are validated. Both
 * parseDirectory and setFromJsonObject start from a cleared object, so no earlier result mixes
 * with the new one.
 */
#include "BVGui/SequenceDiagrams/SequenceDiaCfgParser.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Text/String.h"
#include "BVSystem/Directories/AdvancedDirectoryIterator.h"

#include <chrono>
#include <set>

namespace bv {

namespace {

template <typename Definition>
void writeDefinitions(json::Writer& writer, const char* key, const std::map<std::string, Definition>& definitions)
{
    writer.addObjects(key, definitions,
                      [](json::Writer& entry, const auto& named) { entry.addMembersOf(named.second); });
}

template <typename Definition>
void readDefinitions(const ConstJsonObject& object, const char* key, std::map<std::string, Definition>& definitions)
{
    // Adds to the map without emptying it. Since try_emplace leaves an existing entry alone, old
    // definitions would win over the read ones if setFromJsonObject did not clear first.
    for (const ConstJsonObject& source : json::getObjectList(object, key)) {
        Definition definition(source);
        const std::string name = definition.getName();
        definitions.try_emplace(name, std::move(definition));
    }
}

} // namespace

// The parse flags are not stored, so an object that has been read has the default flags.
template <>
struct json::FieldTable<SequenceDiaCfgParser> {
    using Parser = SequenceDiaCfgParser;
    // Of definitions with one name, the first is kept.
    static constexpr std::tuple fields{Field{"FilesParsed", &Parser::m_filesParsed},
                                       Field{"InvalidFunctions", &Parser::m_invalidFunctions},
                                       Field{"InvalidDiagrams", &Parser::m_invalidDiagrams},
                                       Field{"TotalRuntime", &Parser::m_totalRuntime},
                                       Field{"ParseTime", &Parser::m_parseTime},
                                       Field{"ValidationTime", &Parser::m_validationTime},
                                       CustomField{"Functions", &Parser::m_functions,
                                                   writeDefinitions<SequenceDiaFunctionCfg>,
                                                   readDefinitions<SequenceDiaFunctionCfg>},
                                       CustomField{"Diagrams", &Parser::m_diagrams, writeDefinitions<SequenceDiaRefCfg>,
                                                   readDefinitions<SequenceDiaRefCfg>}};
};

void SequenceDiaCfgParser::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void SequenceDiaCfgParser::setFromJsonObject(const ConstJsonObject& object)
{
    clear();
    json::readFields(object, *this);
}

void SequenceDiaCfgParser::parseDirectory(const std::filesystem::path& root, bool topLevelOnly,
                                          const std::list<std::string>& extensions, const IgnoreRules& ignoreRules,
                                          ParseFlags flags)
{
    clear();
    // Must follow clear, which resets the flags along with the result.
    m_flags = flags;
    // Durations on the steady clock, which a change of the system time leaves alone.
    const auto start = std::chrono::steady_clock::now();
    const auto millisecondsSinceStart = [start] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    };

    // Both sides are put in lower case, so ".CPP" in the list matches a file ending in ".Cpp".
    std::set<std::string> wanted;
    for (const std::string& extension : extensions)
        wanted.insert(String::toLower(extension));

    DirectoryIterator::BrowseMode mode = DirectoryIterator::Files;
    AdvancedDirectoryIterator files(root, mode.set(DirectoryIterator::Recursive, !topLevelOnly), ignoreRules);
    while (files.hasNext()) {
        const std::filesystem::path path = files.next().getPath();
        if (wanted.empty() || wanted.contains(String::toLower(path.extension().string())))
            parseFile(path);
    }
    m_parseTime = millisecondsSinceStart();

    // Functions come first, because a diagram is dropped when the function it leads to has been
    // removed.
    validateFunctions();
    validateDiagrams();
    m_totalRuntime = millisecondsSinceStart();
    // Both times count from the same start, so the parts add up to the total: parsing done at 120
    // and everything at 150 gives 30 for validation.
    m_validationTime = m_totalRuntime - m_parseTime;
}

// The default argument is evaluated where warn is called, so the log names the calling method
// rather than this one.
void SequenceDiaCfgParser::warn(const std::string& text, std::source_location caller) const
{
    if (!m_flags.has(SuppressWarnings))
        BV_LOG_AS(qualifiedFunctionName(caller.function_name()), WARNING_LOG, text);
}

void SequenceDiaCfgParser::warn(const Place& place, const std::string& text, std::source_location caller) const
{
    warn(lineStr(place.file, place.line) + ": " + text, caller);
}

} // namespace bv
