/*
 * Looks up a node by name with one recursive helper that serves the const and the non-const
 * search; the starting node itself is not compared.
 */
#include "BVCore/Objects/NamedBVObject.h"

namespace bv {

namespace {

NamedBVObject* findBelow(const BVObject& parent, const std::string& name, bool recursive)
{
    for (BVObject* child : parent.getChildBVObjects()) {
        auto* const named = dynamic_cast<NamedBVObject*>(child);
        if (!named)
            continue;
        if (named->getBVObjectName() == name)
            return named;
        // A whole branch is searched before the next sibling: with children A and B, a match below
        // A wins over B itself.
        if (NamedBVObject* descendant = recursive ? findBelow(*named, name, true) : nullptr)
            return descendant;
    }
    return nullptr;
}

} // namespace

NamedBVObject* NamedBVObject::findNamedChildObject(const std::string& name, bool recursive)
{
    return findBelow(*this, name, recursive);
}

const NamedBVObject* NamedBVObject::findNamedChildObject(const std::string& name, bool recursive) const
{
    return findBelow(*this, name, recursive);
}

} // namespace bv
