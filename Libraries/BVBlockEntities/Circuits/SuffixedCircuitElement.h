#pragma once

#include "BVBlockEntities/Circuits/EntityBlockCircuitElement.h"

/// An element that repeats a name of its own at the end of its entity name, as in "Circuits/Filter/T1 (IN)".
class BV_BLOCK_ENTITIES_EXPORT SuffixedCircuitElement : public EntityBlockCircuitElement {
protected:
    using EntityBlockCircuitElement::EntityBlockCircuitElement;

    /// The text between the parentheses.
    std::optional<std::string> getNameSuffix() const;
    /// For a new element. A name that has parentheses already stays as it is.
    void addNameSuffix(const std::string& suffix);
    /// Replaces or removes the suffix, and renames the client's tree item too.
    void replaceNameSuffix(const std::optional<std::string>& suffix);

private:
    /// The index of the blank in front of the suffix, or npos.
    size_t findNameSuffix() const;
};
