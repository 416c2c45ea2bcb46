#pragma once

#include "BVBlockEntities/Circuits/SuffixedCircuitElement.h"

/// Stands for another circuit of the project. Its pins are that circuit's terminals, which it looks up again through
/// the observer whenever its item is built.
class BV_BLOCK_ENTITIES_EXPORT EntityBlockCircuitSubcircuit : public SuffixedCircuitElement {
public:
    /// A terminal of a circuit, or the pin that it becomes.
    struct Port {
        std::string name;
        bv::UID terminalID = bv::invalidUID;
        std::string side = {};
    };

    BV_ENTITY_CLASS(EntityBlockCircuitSubcircuit);
    explicit EntityBlockCircuitSubcircuit(bv::UID id = 0, EntityBase* parent = nullptr,
                                          EntityObserver* observer = nullptr, ModelState* modelState = nullptr);

    /// Turns terminals into pins: ordered by name and then by ID, and with a free suffix from "_2" on where a name
    /// repeats. A netlist's subcircuit definition must list its ports by the same rule.
    static std::vector<Port> arrangePorts(std::vector<Port> terminals);

    /// The full name of the chosen circuit, or empty.
    std::string getSubcircuitName() const;
    /// Takes the name with or without its folder.
    void setSubcircuitName(const std::string& name);

    /// The names of the pins, in the order of the ports.
    const std::vector<std::string>& getOrderedTerminalNames() const { return m_pinNames; }

    std::unique_ptr<bv::GraphicsItemCfg> createBlockCfg() override;
    void createProperties() override;
    bool updateFromProperties() override;

protected:
    void describeFields(StoredFields& fields) override;
    void readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap) override;

private:
    static const Kind kind;

    void showChosenCircuit(const std::string& circuit);
    /// Empty while the model cannot tell.
    std::optional<std::vector<Port>> findPorts() const;
    void setPins(const std::vector<Port>& ports);

    std::vector<std::string> m_pinNames;
};
