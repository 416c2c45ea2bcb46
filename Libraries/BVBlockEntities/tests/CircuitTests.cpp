/*
 * Checks the circuit elements: their item files, their redrawing after edits, the choice of
 * models, the names of labels, the pins of subcircuits and the parameters of sources. Most tests
 * edit one property through the fixture and read what the observer recorded. For subcircuits the
 * observer also supplies the items of a scene and the terminals behind them, because the block
 * takes its pins from there. Stored elements are reloaded where a result must not depend on what
 * was still in memory.
 */
#include "DiagramTest.h"

#include "BVBlockEntities/Circuits/EntityBlockCircuitLabel.h"
#include "BVBlockEntities/Circuits/EntityBlockCircuitSubcircuit.h"
#include "BVBlockEntities/Circuits/EntityBlockCircuitTerminal.h"
#include "BVBlockEntities/Circuits/EntityBlockCircuitVoltageSource.h"
#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"
#include "BVGui/GraphicsItems/GraphicsItemFileCfg.h"
#include "BVGui/GraphicsItems/GraphicsTextItemCfg.h"
#include "BVGui/GraphicsLayouts/GraphicsGroupItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsEllipseItemCfg.h"
#include "BVModelEntities/Entity/EntityContainer.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVSystem/Exceptions/Exception.h"
#include "Support/Sandbox/Folders.h"

#include <cmath>
#include <fstream>

namespace bv::test {

using Circuits = DiagramTest;

// The pins of an item file and the connectors of its class are maintained in two places. This
// compares them for the element classes that the factory knows, except the subcircuit, whose pins
// depend on the terminals of the circuit it shows.
TEST_F(Circuits, ItemFilesOfferTheElementsPinsOnTheGrid)
{
    int files = 0;
    for (const std::string& name : EntityFactory::instance().getClassNames()) {
        // Gives null for a class that is no circuit element, which the next line skips.
        const auto element = entityCast<EntityBlockCircuitElement>(EntityFactory::instance().create(name));
        if (!element || name == EntityBlockCircuitSubcircuit::className())
            continue;
        SCOPED_TRACE(name);
        ++files;
        const std::unique_ptr<GraphicsItemCfg> reference = element->createBlockCfg();
        EXPECT_EQ(reference->getGraphicsItemFlags().toUnderlying(), 0xC40Bu);
        std::ifstream file(binFolder() / "GraphicsItems" / dynamic_cast<GraphicsItemFileCfg&>(*reference).getFile());
        JsonDocument content;
        ASSERT_TRUE(content.fromJson(std::string(std::istreambuf_iterator<char>(file), {})));
        const std::unique_ptr<GraphicsItemCfg> item = GraphicsItemCfgFactory::create(content.getConstObject());

        Names pins;
        size_t captions = 0;
        for (const auto& part : dynamic_cast<GraphicsGroupItemCfg&>(*item).getItems()) {
            // Counts the texts that are a reference to the key "Name", not those that merely read
            // "Name".
            if (const auto* text = dynamic_cast<const GraphicsTextItemCfg*>(part.get()))
                captions += text->getTextIsReference() && text->getText() == "Name";
            if (!part->getGraphicsItemFlags().has(GraphicsItemCfg::Connectable))
                continue;
            pins.push_back(part->getName());
            const double radius = dynamic_cast<const GraphicsEllipseItemCfg&>(*part).getRadiusX();
            // Position plus radius is the centre of the pin, which has to lie on a multiple of 10:
            // 15 with radius 5 gives 20 and passes, 16 leaves a remainder of 1. A negative
            // multiple gives -0, which equals 0.
            EXPECT_EQ(std::fmod(part->getPosition().getX() + radius, 10), 0);
            EXPECT_EQ(std::fmod(part->getPosition().getY() + radius, 10), 0);
        }
        // The order in the file is free; only the set of names has to agree.
        EXPECT_THAT(pins, testing::UnorderedElementsAreArray(getConnectorNames(*element)));
        // An element that supplies a name needs one caption to show it, and one that supplies none
        // must have no caption.
        EXPECT_EQ(captions, reference->getStringMap().count("Name"));
    }
    // Keeps the loop from passing without having tested anything; a new element class has to raise
    // the number.
    EXPECT_EQ(files, 12);
}

// A new resistance is kept but sends nothing, while a flip sends the item once more.
TEST_F(Circuits, OnlyATurnOrAFlipRedrawsAnElement)
{
    auto resistor = createBlock<EntityBlockCircuitResistor>("Circuits/Filter/R1");
    EXPECT_TRUE(editText(*resistor, "Resistance", "4k7"));
    EXPECT_EQ(resistor->getResistance(), "4k7");
    EXPECT_THAT(observer.getActions(), IsEmpty());

    edit(*resistor, PropertyHelper::setBoolPropertyValue, "Flip Vertical", true);
    ASSERT_THAT(observer.getActions(), ElementsAre(c_addItem));
    EXPECT_EQ(getSentPackage(0).getItems().front()->getTransform(), Transform(0, Transform::FlipVertically));
    EXPECT_EQ(getSentPackage(0).getItems().front()->getStringForKey("Name"), "R1");
    // The update has to leave no property marked as changed, or the next one would handle it
    // again.
    EXPECT_FALSE(resistor->getProperties().anyPropertyNeedsUpdate());
}

TEST_F(Circuits, ModelsComeFromTheShelfIntoTheFolderOfTheirKind)
{
    // Makes the folder lookup callable from the test.
    struct Diode : EntityBlockCircuitDiode {
        using EntityBlockCircuitDiode::EntityBlockCircuitDiode;
        using EntityBlockCircuitDiode::getCircuitModelFolderID;
    };
    auto root = create<EntityContainer>();
    // The models folder is a sibling of the circuits folder, so the diode has to find it by way of
    // the common root.
    const UID folderID = root->adoptChild(create<EntityContainer>("Circuit Models")).getEntityID();
    Diode& diode = root->adoptChild(create<EntityContainer>("Circuits")).adoptChild(createBlock<Diode>("Circuits/D1"));
    EXPECT_EQ(diode.getCircuitModelFolderID(), folderID);

    auto& choice = diode.getProperties().require<EntityPropertiesExtendedEntityList>("ModelSelection");
    // The first entry asks for a selection from the library, the second names a model of the
    // project. Exactly one request may result from the two.
    for (const char* entry : {"< Load from Library >", "Circuit Models/Diode/1N4148"}) {
        choice.setValueName(entry);
        diode.nonValuePropertyValueSelected(&choice);
    }
    EXPECT_EQ(diode.getCircuitModel(), "Circuit Models/Diode/1N4148");
    ASSERT_EQ(observer.selections.size(), 1u);
    const LibraryElementSelectionCfg& selection = observer.selections.front();
    EXPECT_EQ(selection.getRequestingEntityID(), diode.getEntityID());
    EXPECT_EQ(selection.getCollectionName(), "CircuitData");
    EXPECT_EQ(selection.getNewEntityFolder(), "Circuit Models/Diode");
    EXPECT_THAT(selection.getAdditionalInfoFilters(), ElementsAre(testing::Pair("ElementType", "Diode")));
}

// The text stands in brackets behind the name. Both the folder and the text contain brackets of
// their own here, so cutting at the wrong one would damage the path.
TEST_F(Circuits, ALabelsNameFollowsItsTextButNeverItsFolder)
{
    auto label = createBlock<EntityBlockCircuitLabel>("Circuits/Amp (old)/L1");
    EXPECT_EQ(label->getName(), "Circuits/Amp (old)/L1 (label)");
    editText(*label, "Label Name", "V (in)");
    // Clears the messages of the first edit, so only the step from "V (in)" to "VCC" is checked.
    editText(*label, "Label Name", "VCC");
    ASSERT_THAT(observer.getActions(), ElementsAre(c_addItem, "UI.VIEW.Entity.Name.Rename"));
    EXPECT_EQ(getSentPackage(0).getItems().front()->getStringForKey("Name"), "VCC");
    EXPECT_EQ(json::getString(observer.messages[1].content, "Path.From"), "Circuits/Amp (old)/L1 (V (in))");
    EXPECT_EQ(json::getString(observer.messages[1].content, "Path.To"), "Circuits/Amp (old)/L1 (VCC)");

    label = storeAndReload(*label);
    // A slash would add a level to the entity's path. The text is refused with a message, and both
    // the label and its name stay as they were.
    EXPECT_TRUE(editText(*label, "Label Name", "R/W"));
    EXPECT_THAT(observer.getActions(), ElementsAre("UI.DisplayMessage"));
    EXPECT_EQ(label->getLabelName(), "VCC");
    EXPECT_EQ(label->getName(), "Circuits/Amp (old)/L1 (VCC)");

    // The text has to be available even without the property that edits it.
    label->getProperties().deleteProperty("Label Name");
    EXPECT_EQ(label->getLabelName(), "VCC");
}

// Follows the pins of a subcircuit block while the terminals of its circuit are named alike, moved
// to another side, renamed and removed.
TEST_F(Circuits, TerminalsBecomeThePinsOfASubcircuit)
{
    // The observer gets plain pointers to this map and to the terminals, so both have to stay
    // alive while the block looks them up.
    GraphicsItemMap filter;
    observer.itemMapsByScene["Circuits/Filter"] = &filter;
    std::vector<std::unique_ptr<EntityBlockCircuitTerminal>> terminals;
    // Two terminals share the name "IN", and "IN_2" is taken by a third, so the obvious way to
    // tell the two apart is blocked.
    for (const char* name : {"OUT", "IN", "IN_2", "IN"}) {
        auto& terminal = terminals.emplace_back(createBlock<EntityBlockCircuitTerminal>("Circuits/Filter/T"));
        terminal->setTerminalName(name);
        terminal->updateFromProperties();
        filter.addItem(terminal->getEntityID());
        observer.topologyEntities[terminal->getEntityID()] = terminal.get();
    }
    EXPECT_THROW(terminals[0]->setTerminalName("I/O"), InvalidArgumentException);

    auto block = createBlock<EntityBlockCircuitSubcircuit>("Circuits/Top/X1");
    auto& choice = block->getProperties().require<EntityPropertiesEntityList>("SubCircuit");
    block->setSubcircuitName("Amp");
    // Stands for an ID left from the earlier choice; setting another name has to reset it, or name
    // and ID would point to different circuits.
    choice.setValueID(5);
    block->setSubcircuitName("Filter");
    EXPECT_EQ(choice.getValueID(), invalidUID);
    EXPECT_EQ(block->getName(), "Circuits/Top/X1 (Filter)");
    block->updateFromProperties();

    block = storeAndReload(*block);
    // The second "IN" becomes "IN_3" because "IN_2" is already a terminal's own name. Only the
    // connector name is changed; the title remains "IN".
    EXPECT_THAT(block->getOrderedTerminalNames(), ElementsAre("IN", "IN_3", "IN_2", "OUT"));
    EXPECT_EQ(block->getAllConnectors().at("IN_3").getConnectorTitle(), "IN");

    const std::string allLeft = block->createBlockCfg()->toJson();
    // The terminal sends no drawing message for this, and the block is not updated, yet its next
    // item already differs: it reads the side from the terminal each time.
    choose(*terminals[0], "Side", "Right");
    EXPECT_THAT(observer.getActions(), IsEmpty());
    EXPECT_NE(block->createBlockCfg()->toJson(), allLeft);
    EXPECT_THAT(observer.connectionsChanged, ElementsAre(terminals[0]->getEntityID()));

    // With one "IN" gone, the other one no longer needs a suffix and is called "IN" again.
    filter.removeItem(terminals[1]->getEntityID());
    editText(*terminals[0], "Terminal Name", "A");
    block->createBlockItem();
    EXPECT_THAT(getConnectorNames(*block), ElementsAre("A", "IN", "IN_2"));
    // The rename cleared the list and added nothing to it; the entry comes from redrawing the
    // block, whose pins have changed.
    EXPECT_THAT(observer.connectionsChanged, ElementsAre(block->getEntityID()));

    // Without a circuit the name loses its bracketed part and the block all its connectors.
    block->setSubcircuitName("");
    block->updateFromProperties();
    EXPECT_EQ(block->getName(), "Circuits/Top/X1");
    EXPECT_EQ(block->getConnectorCount(), 0u);
}

TEST_F(Circuits, ASourceShowsAndListsTheParametersOfItsFunction)
{
    auto source = createBlock<EntityBlockCircuitVoltageSource>("Circuits/Filter/V1");
    // One digit for each group of parameters, with one property standing for its group: pulse,
    // sine, exponential.
    const auto shown = [&] {
        std::string groups;
        for (const char* name : {"Period", "Phase", "Fall time constant"})
            groups += PropertyHelper::getPropertyVisible(source.get(), name) ? '1' : '0';
        return groups;
    };
    EXPECT_EQ(shown(), "000");
    // The empty choice is tried after "SIN" and gives "010" as well, whereas a new source shows no
    // group at all.
    for (const auto& [function, groups] : {std::pair("PULSE", "100"), {"EXP", "001"}, {"SIN", "010"}, {"", "010"}}) {
        choose(*source, "TRAN", function);
        EXPECT_EQ(shown(), groups) << function;
    }

    editText(*source, "Frequency", "1k");
    // Replaces the delay by a number, which has to be listed as text: 1e-9 becomes "1e-09", while
    // "1k" is passed on as typed.
    source->getProperties().updateProperty(std::make_unique<EntityPropertiesDouble>("Delay", 1e-9), "Sin Properties");
    // A parameter that is gone must not shorten the list; six values are still expected.
    source->getProperties().deleteProperty("Phase");
    EXPECT_THAT(source->getSinParameters(), ElementsAre("0", "0", "1k", "1e-09", "0.0", "0"));
    EXPECT_EQ(source->getPulseParameters().size(), 8u);
    EXPECT_EQ(source->getExpParameters().size(), 6u);
}

TEST_F(Circuits, ASourceTakesARealAmplitudeAndOneStoredAsAWholeNumberReadsBackAsReal)
{
    auto source = createBlock<EntityBlockCircuitVoltageSource>("Circuits/Filter/V1");
    EXPECT_EQ(source->getAmplitude(), "0");
    edit(*source, PropertyHelper::setDoublePropertyValue, "AC-Amplitude", 0.5);
    // Reads from a reloaded copy, while the source itself is kept for the next edit.
    EXPECT_EQ(storeAndReload(*source)->getAmplitude(), "0.5");
    edit(*source, PropertyHelper::setDoublePropertyValue, "AC-Amplitude", -1e-3);
    EXPECT_EQ(source->getAmplitude(), "-0.001");

    // As sources were stored when the amplitude took whole numbers only.
    source->getProperties().updateProperty(std::make_unique<EntityPropertiesInteger>("AC-Amplitude", -5),
                                           "AC-Properties");
    source->setModified();
    const auto reloaded = storeAndReload(*source);
    // Asks for the property as a real number, so it is found only if loading has converted the
    // stored whole number. Group and visibility have to survive the conversion.
    const auto* amplitude = reloaded->getProperties().getProperty<EntityPropertiesDouble>("AC-Amplitude");
    ASSERT_NE(amplitude, nullptr);
    EXPECT_EQ(amplitude->getValue(), -5);
    EXPECT_EQ(amplitude->getGroup(), "AC-Properties");
    EXPECT_TRUE(amplitude->getVisible());
    EXPECT_EQ(reloaded->getAmplitude(), "-5");
}

} // namespace bv::test
