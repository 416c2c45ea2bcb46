#include "BVSystem/Processes/ProcessStat.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace bv {
namespace {

uint64_t fieldNumber(std::string_view text)
{
    uint64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

std::optional<ProcessStat> ProcessStat::read(uint64_t processID)
{
    // A process that is reaped after its file was opened makes the read fail (ESRCH). The stream's own reading turns
    // that into its failure state, whereas reading its buffer directly, through an istreambuf_iterator, would throw.
    std::ifstream file("/proc/" + std::to_string(processID) + "/stat");
    std::string text;
    if (!std::getline(file, text, '\0'))
        return std::nullopt;

    // The second field, the name in parentheses, may itself hold blanks and parentheses, so the fields are counted
    // from its last closing one.
    const size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos)
        return std::nullopt;
    std::istringstream fields(text.substr(nameEnd + 1));
    const std::vector<std::string> words{std::istream_iterator<std::string>(fields),
                                         std::istream_iterator<std::string>()};
    // After the name: the state (field 3), the parent (4), ... the number of threads (20).
    if (words.size() < 18)
        return std::nullopt;
    return ProcessStat{.parent = fieldNumber(words[1]), .threads = fieldNumber(words[17])};
}

} // namespace bv
