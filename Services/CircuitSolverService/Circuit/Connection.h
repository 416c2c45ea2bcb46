#pragma once

#include "BVGui/GraphicsEditor/GraphicsConnectionCfg.h"

#include <string>

namespace bv::circuits {

/// A wire of the editor, with the name of the net to which the node assignment has found it to belong.
class Connection : public GraphicsConnectionCfg {
public:
    Connection() = default;
    explicit Connection(const GraphicsConnectionCfg& wire) : GraphicsConnectionCfg(wire) {}

    std::string nodeName;
};

} // namespace bv::circuits
