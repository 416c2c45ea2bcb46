#pragma once

#include "BVGui/SequenceDiagrams/SequenceDiaFunctionCfg.h"
#include "BVGui/SequenceDiagrams/SequenceDiaRefCfg.h"
#include "BVSystem/Directories/IgnoreRules.h"
#include "BVSystem/Types/Flags.h"

#include <filesystem>
#include <map>
#include <source_location>
#include <vector>

namespace bv {

/// Collects sequence diagrams from the comments of a source tree. An annotation is a line that begins with "//@seq"
/// or "// @seq" and goes on with one of these commands:
///
///     diagram name="Log in" func="logIn"                  also: dia, start; function=
///     func name="logIn" life="Client" text="Log in"       also: function; lifeline=; txt=, def=, default=
///     call func="check" text="Check the password"         or just: call check
///     selfcall text="Open the window"                     also: self; or just: self Open the window
///     return true                                         ends the function, as do endfunc, func and the file's end
///
/// What is malformed is dropped with a warning, and the first definition of a name holds. Functions that lead to an
/// undefined function or to a recursion are removed, and with them their diagrams.
class BV_GUI_EXPORT SequenceDiaCfgParser : public Serializable {
public:
    enum ParseFlag : uint64_t { NoFlags = 0, SuppressWarnings = 0x1 };
    using ParseFlags = Flags<ParseFlag>;

    SequenceDiaCfgParser() = default;
    SequenceDiaCfgParser(SequenceDiaCfgParser&&) = default;
    SequenceDiaCfgParser& operator=(SequenceDiaCfgParser&&) = default;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// Replaces the result. Files are read in the order of their paths. Extensions have their dot and match in any
    /// case; without any, all files are read. Throws when the root or a file cannot be read.
    void parseDirectory(const std::filesystem::path& root, bool topLevelOnly, const std::list<std::string>& extensions,
                        const IgnoreRules& ignoreRules, ParseFlags flags = {});

    void clear() { *this = {}; }

    const std::map<std::string, SequenceDiaFunctionCfg>& getSequenceFunctions() const { return m_functions; }
    const std::map<std::string, SequenceDiaRefCfg>& getSequenceDiagrams() const { return m_diagrams; }

    uint64_t getFilesParsed() const { return m_filesParsed; }

    /// How many were removed because of the functions that they lead to.
    uint64_t getInvalidFunctions() const { return m_invalidFunctions; }
    uint64_t getInvalidDiagrams() const { return m_invalidDiagrams; }

    /// In milliseconds.
    int64_t getTotalRuntime() const { return m_totalRuntime; }
    int64_t getParseTime() const { return m_parseTime; }
    int64_t getValidationTime() const { return m_validationTime; }

private:
    friend struct json::FieldTable<SequenceDiaCfgParser>;

    struct ValidationInfo;

    struct Place {
        std::string file;
        uint64_t line = 0;
    };

    using KeyValuePairs = std::vector<std::pair<std::string, std::string>>;

    static std::string lineStr(const std::string& file, uint64_t line) { return file + "::" + std::to_string(line); }

    void parseFile(const std::filesystem::path& path);
    void parseFunctionLine(const Place& place, const std::string& argument, SequenceDiaFunctionCfg& function) const;
    void parseFunctionCallLine(const Place& place, const std::string& argument, SequenceDiaFunctionCfg& function) const;
    void parseSelfCallLine(const Place& place, const std::string& argument, SequenceDiaFunctionCfg& function) const;
    void parseDiagramLine(const Place& place, const std::string& argument);
    KeyValuePairs getKeyValuePairs(const Place& place, const std::string& text) const;

    /// Moves a valid function into the result. It is clear afterwards in any case.
    void finalizeFunction(const Place& place, SequenceDiaFunctionCfg& function);

    void validateFunctions();
    void validateNode(ValidationInfo& info, size_t start) const;
    void validateDiagrams();

    void warn(const std::string& text, std::source_location caller = std::source_location::current()) const;
    void warn(const Place& place, const std::string& text,
              std::source_location caller = std::source_location::current()) const;

    ParseFlags m_flags;
    uint64_t m_filesParsed = 0;
    uint64_t m_invalidFunctions = 0;
    uint64_t m_invalidDiagrams = 0;
    int64_t m_totalRuntime = 0;
    int64_t m_parseTime = 0;
    int64_t m_validationTime = 0;
    std::map<std::string, SequenceDiaFunctionCfg> m_functions;
    std::map<std::string, SequenceDiaRefCfg> m_diagrams;
};

} // namespace bv
