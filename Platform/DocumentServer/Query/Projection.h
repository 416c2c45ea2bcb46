#pragma once

#include "DocumentServer/Bson/Builder.h"

namespace bv::docserver {

/// Which members of a document a query returns: either those named, or all but those. Their order is kept.
class Projection {
public:
    explicit Projection(Document definition);

    std::string apply(Document document) const;

private:
    /// A step of the named paths. Without children it is the end of one.
    struct Node {
        std::string name;
        std::vector<Node> children;
    };

    void addPath(std::string_view text);
    void copyMembers(Builder& result, Document document, const Node& node) const;
    void copyValue(Builder& result, const Member& member, const Node& node) const;

    Node m_root;
    bool m_includes = false;
};

} // namespace bv::docserver
