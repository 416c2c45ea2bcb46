/*
 * Walks a signature once from left to right, dropping template arguments and restarting the name
 * at a space, until the parameter list begins.
 */
#include "BVCore/Logging/Log.h"

namespace bv {

std::string qualifiedFunctionName(std::string_view signature)
{
    constexpr std::string_view anonymous = "{anonymous}::";
    std::string name;
    int templateDepth = 0;
    for (; !signature.empty(); signature.remove_prefix(1)) {
        const char character = signature.front();
        if (character == '<') {
            ++templateDepth;
        } else if (character == '>') {
            --templateDepth;
        } else if (templateDepth > 0) {
            continue;
        } else if (character == '(') {
            break;
        } else if (character == ' ') {
            name.clear(); // That was the return type.
        } else if (signature.starts_with(anonymous)) {
            // One character short of the marker, because the loop's own step removes the last one.
            signature.remove_prefix(anonymous.size() - 1);
        } else if (signature.starts_with("operator") && (name.empty() || name.back() == ':')) {
            // The call operator's parentheses belong to its name, so the search skips its ten
            // characters: "operator()(int) const" gives "operator()".
            const std::size_t parameters = signature.find('(', signature.starts_with("operator()") ? 10 : 0);
            return name.append(signature.substr(0, parameters));
        } else {
            name += character;
        }
    }
    return name;
}

} // namespace bv
