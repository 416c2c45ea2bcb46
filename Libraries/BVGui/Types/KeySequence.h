#pragma once

#include "BVGui/Types/BasicKey.h"

#include <concepts>
#include <list>
#include <string>

namespace bv {

/// The keys that are pressed together for a shortcut.
class BV_GUI_EXPORT KeySequence {
public:
    KeySequence() = default;
    KeySequence(BasicKey key, std::same_as<BasicKey> auto... more) : m_keys{key, more...} {}
    explicit KeySequence(std::list<BasicKey> keys) : m_keys(std::move(keys)) {}

    /// The names of the keys joined by "+", such as "Ctrl+S".
    operator std::string() const;

private:
    std::list<BasicKey> m_keys;
};

} // namespace bv
