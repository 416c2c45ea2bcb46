#pragma once

#include "DocumentServer/Bson/Document.h"

#include <vector>

namespace bv::docserver {

/// A dotted path such as "Values.0.Name".
class FieldPath {
public:
    /// The path without steps, which leads to the value at which it starts.
    FieldPath() = default;
    explicit FieldPath(std::string_view text);

    /// Also refuses empty steps and steps that begin with "$", which only a filter can ask for.
    static FieldPath plain(std::string_view text);

    const std::string& getText() const { return m_text; }
    const std::vector<std::string>& getSteps() const { return m_steps; }

    /// Whether the test holds for a value that the path leads to. A step into an array reaches the element at that
    /// position and that member of each document in it. Where a member is absent, the test gets a missing value.
    template <typename Test>
    bool anyValue(const Value& start, const Test& test, size_t step = 0) const
    {
        if (step == m_steps.size())
            return test(start);
        if (start.type != Type::Array)
            return anyValue(start.getContent()[m_steps[step]], test, step + 1);

        for (const auto& [position, element] : start.getContent()) {
            if (position == m_steps[step] && anyValue(element, test, step + 1))
                return true;
            if (element.type == Type::Document && anyValue(element, test, step))
                return true;
        }
        return false;
    }

    /// As `anyValue`, but where the path ends at an array, its elements are tested as well as the whole.
    template <typename Test>
    bool anyValueOrElement(const Value& start, const Test& test) const
    {
        return anyValue(start, [&](const Value& value) {
            if (value.type == Type::Array && !m_steps.empty())
                for (const Member& element : value.getContent())
                    if (test(element.value))
                        return true;
            return test(value);
        });
    }

private:
    std::string m_text;
    std::vector<std::string> m_steps;
};

} // namespace bv::docserver
