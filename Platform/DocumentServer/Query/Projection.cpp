/*
 * Turns a projection's definition into a tree of path steps and copies documents through it. One
 * flag tells whether the named paths are kept or dropped, so all fields but "_id" must agree on
 * it. Copying walks members and tree nodes together and descends only where a named path goes on.
 */
#include "DocumentServer/Query/Projection.h"

#include "DocumentServer/Query/FieldPath.h"
#include "DocumentServer/Runtime/Error.h"

#include <algorithm>

namespace bv::docserver {

Projection::Projection(Document definition)
{
    for (const auto& [name, flag] : definition) {
        // For a flag such as {"$slice": 3} the error names the operator instead of the field.
        if (flag.type != Type::Boolean && !flag.isNumber())
            refuse("projection", flag.getContent().holdsOperators() ? flag.getContent().begin()->name : name);
        if (name == "_id")
            continue;
        if (!m_root.children.empty() && m_includes != flag.asFlag())
            throw Error(codes::BadValue, "A projection cannot both include and exclude fields, as at ", name);
        m_includes = flag.asFlag();
        addPath(name);
    }

    // "_id" is kept unless it is excluded by name.
    const Value id = definition["_id"];
    // With "_id" alone, its own flag decides: {"_id": 1} returns just "_id", {"_id": 0} everything
    // else.
    if (m_root.children.empty())
        m_includes = id.asFlag();
    const bool keepsId = !id || id.asFlag();
    // "_id" joins the tree only where its treatment is that of the named fields. {"a": 1} adds it
    // to be kept; {"a": 0} needs no entry, as unnamed members stay. A path such as "_id.x" has
    // already made the node, and adding it again would collide.
    if (keepsId == m_includes && std::ranges::count(m_root.children, "_id", &Node::name) == 0)
        addPath("_id");
}

std::string Projection::apply(Document document) const
{
    Builder result;
    copyMembers(result, document, m_root);
    return result.finish();
}

void Projection::addPath(std::string_view text)
{
    const FieldPath path = FieldPath::plain(text);
    Node* node = &m_root;
    for (const std::string& step : path.getSteps()) {
        const auto found = std::ranges::find(node->children, step, &Node::name);
        // A known step is shared if both paths go on, as with "a.b" and "a.c", or both end there.
        // "a" with "a.b" is a collision in either order. Addresses are compared because a path
        // like "a.a" repeats a text.
        if (found == node->children.end())
            node = &node->children.emplace_back(Node{step, {}});
        else if (found->children.empty() == (&step == &path.getSteps().back()))
            node = &*found;
        else
            throw Error(codes::BadValue, "Path collision at ", text);
    }
}

void Projection::copyMembers(Builder& result, Document document, const Node& node) const
{
    for (const Member& member : document) {
        const auto child = std::ranges::find(node.children, member.name, &Node::name);
        const bool isNamed = child != node.children.end();
        if (isNamed && !child->children.empty())
            copyValue(result, member, *child);
        else if (isNamed == m_includes)
            result.add(member.name, member.value);
    }
}

void Projection::copyValue(Builder& result, const Member& member, const Node& node) const
{
    if (member.value.type == Type::Document) {
        copyMembers(result.open(member.name), member.value.getContent(), node);
        result.close();
    } else if (member.value.type == Type::Array) {
        result.openArray(member.name);
        // Elements use the array's own node, so "a.b" reaches "b" in each element of "a".
        for (const Member& element : member.value.getContent())
            copyValue(result, element, node);
        result.close();
    } else if (!m_includes) {
        // The path leads into a plain value and so names nothing in it. For {"a": 5}, excluding
        // "a.b" keeps "a", while including "a.b" drops it.
        result.add(member.name, member.value);
    }
}

} // namespace bv::docserver
