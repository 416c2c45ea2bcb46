/*
 * Lists the members of nested objects as joined paths, and follows such a path back to its value
 * one name at a time.
 */
#include "BVCore/Json/JSONVectoriser.h"

#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Text/String.h"

namespace bv {

void JSONVectoriser::vectorise(const JsonValue& value, std::list<std::string>& paths, const std::string& prefix,
                               Flags<VectorisationFlag> flags)
{
    // Ends the recursion at plain values and arrays.
    if (!value.IsObject())
        return;

    for (const auto& member : value.GetObject()) {
        std::string path = (prefix.empty() ? prefix : prefix + m_separator) + member.name.GetString();
        String::removeControlCharacters(path);
        // With SkipObjectEntries, {"a": {"b": 1}} lists only "a~b"; with NoRecursion as well, it
        // lists nothing.
        if (!member.value.IsObject() || !flags.has(SkipObjectEntries))
            paths.push_back(path);
        if (!flags.has(NoRecursion))
            vectorise(member.value, paths, path, flags);
    }
}

std::optional<std::reference_wrapper<const JsonValue>> JSONVectoriser::getValue(const JsonValue& root,
                                                                                const std::string& path)
{
    const JsonValue* value = &root;
    for (const std::string& name : String::split(path, m_separator)) {
        value = json::find(*value, name);
        if (!value)
            return std::nullopt;
    }
    // Refers into root, so it is valid only while root lives unchanged.
    return std::cref(*value);
}

} // namespace bv
