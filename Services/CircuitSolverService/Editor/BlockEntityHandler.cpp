/*
 * Links the circuit editor to the model and to the user's names for things. Blocks and wires are
 * read the same way: the names in a folder are resolved to entity information, their documents are
 * prefetched together, and each entity is read and filed under its ID. The picker package is built
 * from a fixed table and sent to the UI as one request. The naming functions match on a lower-case
 * copy of a vector's name, look up the element map, and fall back to the name as ngspice gave it,
 * so an unknown vector still gets a readable text.
 */
#include "CircuitSolverService/Editor/BlockEntityHandler.h"

#include "BVBlockEntities/Blocks/EntityBlock.h"
#include "BVBlockEntities/Blocks/EntityBlockConnection.h"
#include "BVBlockEntities/Circuits/BasicCircuitElements.h"
#include "BVBlockEntities/Circuits/EntityBlockCircuitLabel.h"
#include "BVBlockEntities/Circuits/EntityBlockCircuitSubcircuit.h"
#include "BVBlockEntities/Circuits/EntityBlockCircuitTerminal.h"
#include "BVBlockEntities/Circuits/EntityBlockCircuitVoltageSource.h"
#include "BVCommunication/Actions/GraphicsEditor.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Logging/Log.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Files/EntityFileText.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "CircuitSolverService/Netlist/ElementNamingRegistry.h"

namespace bv::circuits {

// Builds a tree of two levels: one root collection, below it a child for each row of the table,
// and in each child its items. An item is identified by the class name of its block entity, so a
// new element needs a row here with that class.
GraphicsPickerCollectionPackage BlockEntityHandler::buildGraphicsPickerPackage()
{
    struct Item {
        std::string className;
        const char* title;
        // The bare file name: "Diod2" becomes "CircuitElementImages/Diod2.png" in the loop below.
        const char* icon;
    };
    struct Collection {
        const char* name;
        const char* title;
        std::vector<Item> items;
    };
    const Collection collections[] = {
        {"PassiveElements",
         "Passive Elements",
         {{EntityBlockCircuitResistor::className(), "Resistor", "ResistorBG"},
          {EntityBlockCircuitCapacitor::className(), "Capacitor", "Capacitor"},
          {EntityBlockCircuitInductor::className(), "Inductor", "Inductor"},
          {EntityBlockCircuitGND::className(), "GND", "GND"},
          {EntityBlockCircuitTransmissionLine::className(), "Transmission Line", "TranLine"}}},
        {"Meter Elements",
         "Meter Elements",
         {{EntityBlockCircuitVoltageMeter::className(), "Voltage Meter", "VoltMeter"},
          {EntityBlockCircuitCurrentMeter::className(), "Current Meter", "CurrentMeter"}}},
        {"Sources",
         "Sources",
         {{EntityBlockCircuitVoltageSource::className(), "Voltage Source", "VoltageSource"},
          {EntityBlockCircuitBehavioralSource::className(), "Behavioral Source (ASRC)", "BehavioralSource"}}},
        {"ActiveElements", "Active Elements", {{EntityBlockCircuitDiode::className(), "Diode", "Diod2"}}},
        {"SubcircuitElements",
         "Subcircuit Elements",
         {{EntityBlockCircuitSubcircuit::className(), "Subcircuit", "Subcircuit"},
          {EntityBlockCircuitTerminal::className(), "Subcircuit Terminal", "Terminal"}}},
        {"Labels", "Labels", {{EntityBlockCircuitLabel::className(), "Net Label", "Label"}}}};

    GraphicsPickerCollectionCfg root("CircuitElements", "Circuit Elements");
    for (const Collection& collection : collections) {
        GraphicsPickerCollectionCfg& child = root.addChildCollection(collection.name, collection.title);
        for (const Item& item : collection.items)
            child.addItem(item.className, item.title, std::string("CircuitElementImages/") + item.icon + ".png");
    }
    GraphicsPickerCollectionPackage package;
    package.setPickerKey("CircuitSolverService");
    package.addCollection(std::move(root));
    return package;
}

void BlockEntityHandler::fillGraphicsPicker(const BasicServiceInformation& service)
{
    components::UiComponent* const ui = getUiComponent();
    if (!ui)
        return;
    JsonDocument document = makeRequest("UI.GraphicsPicker.Fill");
    document.add(keys::graphics::Package, buildGraphicsPickerPackage());
    // The service's own members go into the same JSON object, beside the package, so that the
    // request carries its sender.
    document.getWriter().addMembersOf(service);
    std::string reply;
    ui->sendMessage(true, document, reply);
}

// Returns an empty map both for a circuit without items and for a failed lookup; the caller cannot
// tell these apart from the result.
BlockMap BlockEntityHandler::findAllBlockEntitiesByBlockID(const std::string& circuitName) const
{
    const std::list<std::string> names = ModelServiceAPI::getListOfFolderItems(circuitName, true);
    std::list<EntityInformation> entities;
    if (names.empty() || !ModelServiceAPI::getEntityInformation(names, entities))
        return {};
    // One query for all documents, in place of one for each.
    DataBase::instance().prefetchDocumentsFromStorage(entities);
    BlockMap blocks;
    for (const EntityInformation& information : entities) {
        // The listing from the circuit downwards also brings the wires. They are left to
        // `findAllEntityBlockConnections`, and skipping them by type here saves reading them.
        if (information.getEntityType() == EntityBlockConnection::className())
            continue;
        std::unique_ptr<EntityBlock> block = EntityAPI::read<EntityBlock>(information);
        // The ID argument is evaluated before `emplace` runs, and `std::move` by itself moves
        // nothing, so the block is still there when its ID is read. An entity that cannot be read
        // is left out without an error.
        if (block)
            blocks.emplace(block->getEntityID(), std::move(block));
    }
    return blocks;
}

ConnectionMap BlockEntityHandler::findAllEntityBlockConnections(const std::string& circuitName) const
{
    // For a circuit "Filter" this lists "Filter/Connections". The flag is false here, where the
    // block search passes true to reach everything below the circuit.
    const std::list<std::string> names =
        ModelServiceAPI::getListOfFolderItems(circuitName + "/" + m_connectionFolder, false);
    std::list<EntityInformation> entities;
    if (names.empty() || !ModelServiceAPI::getEntityInformation(names, entities))
        return {};
    DataBase::instance().prefetchDocumentsFromStorage(entities);
    ConnectionMap connections;
    for (const EntityInformation& information : entities) {
        std::unique_ptr<EntityBlockConnection> wire = EntityAPI::read<EntityBlockConnection>(information);
        if (wire)
            connections.emplace(wire->getEntityID(), std::move(wire));
    }
    return connections;
}

// Logs an error and returns null when either the lookup or the read of the entity fails. An entity
// that was read is returned as the cast leaves it, so callers have to test the pointer in any
// case.
std::shared_ptr<EntityFileText> BlockEntityHandler::getCircuitModel(const std::string& folder,
                                                                    const std::string& name) const
{
    EntityInformation information;
    if (ModelServiceAPI::getEntityInformation("Circuit Models/" + folder + "/" + name, information)) {
        if (std::unique_ptr<EntityBase> entity = EntityAPI::readEntityFromEntityIDandVersion(information))
            return std::shared_ptr<EntityFileText>(entityCast<EntityFileText>(std::move(entity)));
    }
    BV_LOG_ERROR("No CircuitModelEntity found: " + name);
    return nullptr;
}

// Decides by the form of the name alone, in any case of letters: "v_v1#branch", "I(V1)", or an
// ending such as in "t1#i1" and "t1#i2", the currents at the two ports of a line. Whatever else
// comes in counts as a voltage, and the result curves are split into their two plots by this
// answer.
bool BlockEntityHandler::isCurrentVector(const std::string& name)
{
    const std::string lower = ElementNamingRegistry::toLower(name);
    if (lower.size() >= 7 && lower.find("#branch") != std::string::npos)
        return true;
    if (lower.size() >= 2 && lower.starts_with("i(") && lower.ends_with(')'))
        return true;
    return lower.size() >= 3 && (lower.ends_with("#i1") || lower.ends_with("#i2"));
}

// Reduces the vector to the element's netlist name before the lookup: "v_v1#branch" becomes
// "v_v1", and "I(V1)" becomes "v1" (five characters, of which two are taken from position 2).
// Other names, "t1#i1" among them, are looked up whole. The map's keys must be lower case, or
// nothing is found.
std::string BlockEntityHandler::displayNameOf(const std::string& vector,
                                              const std::map<std::string, std::string>& elements)
{
    std::string key = ElementNamingRegistry::toLower(vector);
    if (const size_t branch = key.find("#branch"); branch != std::string::npos)
        key.erase(branch);
    else if (key.size() >= 3 && key.starts_with("i(") && key.ends_with(')'))
        key = key.substr(2, key.size() - 3);
    const auto found = elements.find(key);
    return found == elements.end() ? vector : found->second;
}

// Tests for a current first, then for a meter's probe, then for the form "V(node)"; a name that
// fits none is taken as a bare node name.
std::string BlockEntityHandler::describeVector(const std::string& vector,
                                               const std::map<std::string, std::string>& elements)
{
    if (isCurrentVector(vector))
        return "the current through " + displayNameOf(vector, elements);
    // Serves for matching only. The node names are cut out of `vector` at positions found here,
    // which keeps the user's spelling and needs both strings to be of the same length.
    const std::string lower = ElementNamingRegistry::toLower(vector);
    // A voltage meter's probe between two nodes, as ngspice names it.
    if (const size_t colon = lower.find(':'); lower.starts_with("vd_") && colon != std::string::npos) {
        // A probe is looked up with its prefix and both nodes, as in "vd_mid:0", not by the
        // meter's netlist name.
        if (const auto meter = elements.find(lower); meter != elements.end())
            return "the voltage that " + meter->second + " measures";
        // In "vd_mid:0" the colon is at position 6, so three characters from position 3 give
        // "mid", and the rest after the colon gives "0".
        return "the voltage from node " + vector.substr(3, colon - 3) + " to node " + vector.substr(colon + 1);
    }
    // "V(out)" has six characters, of which three from position 2 give "out". An empty "v()" fails
    // the length test and is told as it stands.
    if (lower.size() > 3 && lower.starts_with("v(") && lower.ends_with(')'))
        return "the voltage at node " + vector.substr(2, vector.size() - 3);
    return "the voltage at node " + vector;
}

} // namespace bv::circuits
