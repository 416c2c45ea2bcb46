#pragma once

#include "BVModelEntities/Library/LibraryElementSelectionCfg.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"

/// A property that chooses among the entities of a folder, and can bring further ones there from the shelf.
namespace bv::shelfChoice {

inline constexpr char c_loadEntry[] = "< Load from Library >";

void addProperty(const PropertyDefiner& group, const std::string& name, const std::string& folder);

/// Asks for an element of the collection, which is to become an entity of the class in the folder.
LibraryElementSelectionCfg createSelection(const EntityBase& block, const std::string& propertyName,
                                           const std::string& collection, const std::string& entityClass,
                                           const std::string& folder);

} // namespace bv::shelfChoice
