/*
 * Joins ready-made texts into indented objects and arrays, putting each member or entry on its own
 * line.
 */
#include "BVRubberband/Engine/DebugText.h"

namespace rbeCore::debugText {

std::string object(const std::string& prefix, const std::vector<std::pair<const char*, std::string>>& members)
{
    std::string text = "{";
    // A size of 1 means that only the brace is there, so no comma is due yet.
    for (const auto& [name, value] : members)
        text += (text.size() > 1 ? ",\n" : "\n") + prefix + '\t' + quoted(name) + ": " + value;
    return text + '\n' + prefix + '}';
}

std::string array(const std::string& prefix, const std::vector<std::string>& entries)
{
    std::string text = "[";
    // Two tabs, because the array is itself the value of a member that is already indented by one.
    for (const std::string& entry : entries)
        text += (text.size() > 1 ? ",\n" : "\n") + prefix + "\t\t" + entry;
    return text + '\n' + prefix + "\t]";
}

std::string quoted(std::string_view text)
{
    return '"' + std::string(text) + '"';
}

} // namespace rbeCore::debugText
