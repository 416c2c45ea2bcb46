/*
 * Splits a dotted path into its steps, and for plain paths also refuses steps that cannot name an
 * ordinary field.
 */
#include "DocumentServer/Query/FieldPath.h"

#include "DocumentServer/Runtime/Error.h"

namespace bv::docserver {

FieldPath::FieldPath(std::string_view text) : m_text(text)
{
    constexpr size_t maxSteps = 100;
    // "a.b" gives two steps, "a." gives "a" and an empty one, and an empty text gives one empty
    // step.
    for (size_t dot; (dot = text.find('.')) != std::string_view::npos; text.remove_prefix(dot + 1)) {
        m_steps.emplace_back(text.substr(0, dot));
        // Another step always follows the loop, so 100 steps are the most that pass.
        if (m_steps.size() == maxSteps)
            throw Error(codes::BadValue, "A field path has too many steps");
    }
    m_steps.emplace_back(text);
}

FieldPath FieldPath::plain(std::string_view text)
{
    FieldPath path(text);
    for (const std::string& step : path.m_steps) {
        if (step.empty())
            throw Error(codes::BadValue, "The path '", text, "' contains an empty field name");
        if (step.starts_with('$'))
            refuse("path", text);
    }
    return path;
}

} // namespace bv::docserver
