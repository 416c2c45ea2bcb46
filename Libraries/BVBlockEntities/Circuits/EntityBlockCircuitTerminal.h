#pragma once

#include "BVBlockEntities/Circuits/NetNamingElement.h"

/// A port of a circuit. Where the circuit is used as a subcircuit, the terminal becomes a pin of that block.
class BV_BLOCK_ENTITIES_EXPORT EntityBlockCircuitTerminal : public NetNamingElement {
public:
    BV_ENTITY_CLASS(EntityBlockCircuitTerminal);
    explicit EntityBlockCircuitTerminal(bv::UID id = 0, EntityBase* parent = nullptr,
                                        EntityObserver* observer = nullptr, ModelState* modelState = nullptr);

    std::string getTerminalName() const { return getNetName(getBlockTitle()); }
    /// Also renames and redraws the block. Throws InvalidArgumentException for a name with "/".
    void setTerminalName(const std::string& name);

    /// The edge of the subcircuit block that has the pin: "Left", "Right", "Top" or "Bottom".
    std::string getTerminalSide() const { return getTextValue("Side", "Left"); }
    /// Any other text leaves the side as it is.
    void setTerminalSide(const std::string& side);

    bv::Connector getConnector() const { return createPin(bv::pins::Terminal); }

    void createProperties() override;
    bool updateFromProperties() override;

protected:
    std::optional<std::string> getCaption() const override { return getTerminalName(); }

private:
    static const Kind kind;
};
