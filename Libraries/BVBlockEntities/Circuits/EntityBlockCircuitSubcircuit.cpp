/*
 * Lets one circuit appear inside another as a single block whose pins mirror the terminals of the
 * chosen circuit. The choice is kept in an entity list property, and both setting and editing it
 * pass through showChosenCircuit, which updates the title and the name suffix. Building the item
 * looks up the terminals, arranges them into ports and replaces the connectors if the pin names
 * differ. The pin names are stored with the entity, so the block can still be drawn while the
 * terminals cannot be looked up.
 */
#include "BVBlockEntities/Circuits/EntityBlockCircuitSubcircuit.h"

#include "BVBlockEntities/Circuits/EntityBlockCircuitTerminal.h"
#include "BVGui/GraphicsBuilders/GraphicsCircuitItemBuilder.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/EntityObserver.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"

#include <algorithm>

BV_REGISTER_ENTITY(EntityBlockCircuitSubcircuit);

const EntityBlockCircuitSubcircuit::Kind EntityBlockCircuitSubcircuit::kind{
    "X", "Subcircuits", "CircuitElementImages/Subcircuit", "", {}, "Subckt"};

namespace {

constexpr char c_circuitChoice[] = "SubCircuit";
constexpr std::string_view c_circuitsPrefix = "Circuits/";

std::string getShortCircuitName(const std::string& circuit)
{
    return circuit.substr(circuit.starts_with(c_circuitsPrefix) ? c_circuitsPrefix.size() : 0);
}

// Going through the short name keeps the prefix from being doubled: "Filter" and "Circuits/Filter"
// both give "Circuits/Filter". An empty name stays empty, so that no choice is not mistaken for a
// circuit.
std::string getFullCircuitName(const std::string& circuit)
{
    return circuit.empty() ? circuit : std::string(c_circuitsPrefix) + getShortCircuitName(circuit);
}

/// The name without a number behind its last "_".
std::string getPinTitle(const std::string& name)
{
    // For "IN_2" the last non-digit is the "_" at index 2, which gives "IN". "IN2" and "IN_" stay
    // whole, as does a name made of digits alone.
    const size_t last = name.find_last_not_of("0123456789");
    return last != std::string::npos && last + 1 < name.size() && name[last] == '_' ? name.substr(0, last) : name;
}

bv::GraphicsCircuitConnector::ConnectorSide toConnectorSide(const std::string& side)
{
    using enum bv::GraphicsCircuitConnector::ConnectorSide;
    // Any other text, including the empty one that createBlockCfg passes when the ports are
    // unknown, means the left side.
    return side == "Top" ? Top : side == "Right" ? Right : side == "Bottom" ? Bottom : Left;
}

} // namespace

EntityBlockCircuitSubcircuit::EntityBlockCircuitSubcircuit(bv::UID id, EntityBase* parent, EntityObserver* observer,
                                                           ModelState* modelState)
    : SuffixedCircuitElement(id, parent, observer, modelState, kind)
{
    registerCallbacks(Content, "CircuitSolverService", true);
}

void EntityBlockCircuitSubcircuit::createProperties()
{
    SuffixedCircuitElement::createProperties();
    PropertyDefiner(getProperties(), "Subcircuit Properties", "default")
        .addEntityList(c_circuitChoice, "Circuits", bv::invalidUID);
    if (!getSubcircuitName().empty())
        addNameSuffix(*bv::EntityName::getSubName(getSubcircuitName()));
}

std::string EntityBlockCircuitSubcircuit::getSubcircuitName() const
{
    const auto* choice = getProperties().getProperty<EntityPropertiesEntityList>(c_circuitChoice);
    return choice ? choice->getValueName() : std::string();
}

void EntityBlockCircuitSubcircuit::setSubcircuitName(const std::string& name)
{
    auto* choice = getProperties().getProperty<EntityPropertiesEntityList>(c_circuitChoice);
    if (choice && choice->getValueName() != getFullCircuitName(name)) {
        choice->setValueName(getFullCircuitName(name));
        // The former circuit's ID would bring its name back.
        choice->setValueID(bv::invalidUID);
    }
    showChosenCircuit(name);
}

void EntityBlockCircuitSubcircuit::showChosenCircuit(const std::string& circuit)
{
    const std::string shortName = getShortCircuitName(circuit);
    setBlockTitle(shortName.empty() ? kind.title : shortName);
    replaceNameSuffix(shortName.empty() ? std::nullopt : bv::EntityName::getSubName(shortName));
}

bool EntityBlockCircuitSubcircuit::updateFromProperties()
{
    if (wasEdited(c_circuitChoice)) {
        showChosenCircuit(getSubcircuitName());
        // Building the item also brings the pins up to date, so it has to come before the report
        // of changed connectors.
        createBlockItem();
        reportChangedConnectors();
    }
    return SuffixedCircuitElement::updateFromProperties();
}

std::vector<EntityBlockCircuitSubcircuit::Port> EntityBlockCircuitSubcircuit::arrangePorts(std::vector<Port> terminals)
{
    // The ID decides between equal names, so their numbering does not depend on the order in which
    // the terminals arrive.
    std::ranges::sort(terminals, {}, [](const Port& port) { return std::tie(port.name, port.terminalID); });

    std::set<std::string> taken, seen;
    // All original names are reserved first, so that a generated name cannot take one that a later
    // terminal really has. "IN", "IN", "IN_2" become "IN", "IN_3", "IN_2"; the list keeps this
    // order and is not sorted again.
    for (const Port& port : terminals)
        taken.insert(port.name);
    for (Port& port : terminals) {
        if (seen.insert(port.name).second)
            continue;
        int number = 2;
        while (!taken.insert(port.name + '_' + std::to_string(number)).second)
            ++number;
        port.name += '_' + std::to_string(number);
    }
    return terminals;
}

std::optional<std::vector<EntityBlockCircuitSubcircuit::Port>> EntityBlockCircuitSubcircuit::findPorts() const
{
    if (!getObserver())
        return std::nullopt;
    std::vector<Port> terminals;
    // No chosen circuit is a definite answer, an empty list that removes the pins. The nullopt
    // results instead make createBlockCfg keep the pins it has.
    if (getSubcircuitName().empty())
        return terminals;
    const bv::GraphicsItemMap* items = getObserver()->getGraphicsItemMap(getFullCircuitName(getSubcircuitName()));
    if (!items)
        return std::nullopt;

    for (const bv::UID id : items->getAllIDs()) {
        // The cast gives null for entities of other kinds, so only terminals become ports.
        if (const auto* terminal = dynamic_cast<const EntityBlockCircuitTerminal*>(getObserver()->getTopoEntity(id)))
            terminals.push_back({terminal->getTerminalName(), id, terminal->getTerminalSide()});
    }
    return arrangePorts(std::move(terminals));
}

void EntityBlockCircuitSubcircuit::setPins(const std::vector<Port>& ports)
{
    // Equal names in equal order keep the existing connectors and cause no report. Sides are not
    // compared, since they matter only for drawing.
    if (std::ranges::equal(ports, m_pinNames, {}, &Port::name))
        return;
    m_pinNames.clear();
    clearConnectors();
    for (const Port& port : ports) {
        m_pinNames.push_back(port.name);
        // The connector keeps the unique name, while its title drops the number: "IN" and "IN_2"
        // are both titled "IN".
        addConnector({bv::ConnectorType::Bidirectional, port.name, getPinTitle(port.name)});
    }
    reportChangedConnectors();
}

std::unique_ptr<bv::GraphicsItemCfg> EntityBlockCircuitSubcircuit::createBlockCfg()
{
    const std::optional<std::vector<Port>> ports = findPorts();
    if (ports)
        setPins(*ports);

    const std::string circuit = getShortCircuitName(getSubcircuitName());
    bv::GraphicsCircuitItemBuilder builder;
    builder.setName(className());
    builder.setTitle(circuit.empty() ? createBlockHeadline() : circuit);
    // If the ports are known, setPins has just made m_pinNames match them in length and order, so
    // one index serves both. Otherwise the names come from an earlier build or from the database,
    // and each pin goes to the left.
    for (size_t index = 0; index < m_pinNames.size(); ++index) {
        const std::string& pin = m_pinNames[index];
        builder.addConnector({pin, getPinTitle(pin), toConnectorSide(ports ? ports->at(index).side : "")});
    }

    std::unique_ptr<bv::GraphicsItemCfg> item = builder.createGraphicsItem();
    item->setTransform(getTransform());
    item->setGraphicsItemFlag(bv::GraphicsItemCfg::DoubleClickable);
    return item;
}

void EntityBlockCircuitSubcircuit::describeFields(StoredFields& fields)
{
    SuffixedCircuitElement::describeFields(fields);
    fields.optional("OrderedTerminals", m_pinNames);
}

void EntityBlockCircuitSubcircuit::readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap)
{
    // Cleared first, so that names from before the read cannot outlive a document that lacks the
    // optional field.
    m_pinNames.clear();
    SuffixedCircuitElement::readSpecificDataFromDataBase(document, entityMap);
    // Connectors without pin names must go here: for a circuit without terminals, setPins would
    // compare two empty lists, return early and leave them in place.
    if (m_pinNames.empty() && getConnectorCount() > 0)
        clearConnectors();
}
