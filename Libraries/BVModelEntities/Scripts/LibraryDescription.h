#pragma once

class EntityProperties;

namespace bv {

class LibraryElement;

/// Adds the element's description, if it has one, as a read-only property.
void addLibraryDescription(const LibraryElement& element, EntityProperties& properties);

} // namespace bv
