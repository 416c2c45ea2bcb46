#pragma once

#include <functional>
#include <string>
#include <unordered_map>

namespace bv::intern {

/// The functions that are bound to one kind of tool-bar control, by the controls' full names.
template <typename... Arguments>
class ControlBindings {
public:
    using Function = std::function<void(Arguments...)>;

    void bind(const std::string& name, Function function) { m_functions[name] = std::move(function); }
    bool unbind(const std::string& name) { return m_functions.erase(name) != 0; }

    /// False when nothing is bound to the name.
    bool call(const std::string& name, Arguments... arguments) const
    {
        const auto entry = m_functions.find(name);
        if (entry == m_functions.end())
            return false;

        // The function may destroy these bindings, as the "Close" button of a modal command does.
        const Function function = entry->second;
        function(arguments...);
        return true;
    }

private:
    std::unordered_map<std::string, Function> m_functions;
};

} // namespace bv::intern
