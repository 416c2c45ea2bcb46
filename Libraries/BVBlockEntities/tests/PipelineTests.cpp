/*
 * Checks the pipeline blocks for Python scripts, storage and database access, and the interpreter
 * that reads ports and properties from a script's header comments. The block tests edit properties
 * or swap the chosen script, then compare connectors, properties and messages, often on a reloaded
 * copy. Replies from outside come from an observer: the fixture's own for the library, and a local
 * subclass for the data lake. As messages pile up in the observer, a test clears them before a
 * step whose first message it reads.
 */
#include "DiagramTest.h"

#include "BVBlockEntities/Pipelines/EntityBlockDatabaseAccess.h"
#include "BVBlockEntities/Pipelines/EntityBlockPython.h"
#include "BVBlockEntities/Pipelines/EntityBlockStorage.h"
#include "BVBlockEntities/Pipelines/PythonHeaderInterpreter.h"
#include "BVCore/Metadata/MetadataCampaign.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVModelEntities/Scripts/EntityPythonScript.h"
#include "BVModelEntities/State/NewModelStateInfo.h"

namespace bv::test {

using Pipelines = DiagramTest;

TEST(ScriptHeaders, FaultyEntriesAreReportedAndLeftOut)
{
    // Each script has one faulty entry, and the text beside it must occur in the report. Values
    // are matched by case, so "In" is no port type. A field of the wrong kind, such as the name 1,
    // counts as missing. A double needs a fractional literal, so 3 is refused, and 2147483648 is
    // one more than a signed 32-bit integer can hold.
    const std::pair<const char*, const char*> cases[] = {
        {R"(#@port: {"name": "a", "label": "A", "type": "In"})",
         "port in line 1 because\nfollowing fields are missing: \nPort type not supported or misspelled: In\n\n"},
        {R"(#@port: {"label": "A"})", "missing: name, type\n\n\n"},
        {R"(#@port: {"name": 1, "label": "A", "type": "in"})", "missing: name\n\n"},
        {R"(#@property: {"label": "A", "type": "double", "default": 3})", "needs to be a double."},
        {R"(#@property: {"label": "A", "type": "integer", "default": 2147483648})", "needs to be an integer."},
        {R"(#@property: {"label": "A", "type": "selection"})", "missing: options\n\n"},
        {R"(#@property: {"label": "A", "type": "list"})", "Property type not supported or misspelled."}};
    PythonHeaderInterpreter header;
    for (const auto& [script, report] : cases) {
        EXPECT_FALSE(header.interpret(script)) << script;
        EXPECT_THAT(header.getErrorReport(), HasSubstr(report));
        EXPECT_TRUE(header.getAllConnectors().empty() && header.getAllProperties().empty());
    }
}

TEST_F(Pipelines, AScriptsHeaderShapesItsBlock)
{
    auto block = createBlock<EntityBlockPython>("Pipeline/Python");
    auto& choice = block->getProperties().require<EntityPropertiesExtendedEntityList>("Scripts");
    // Stores a script under the same name each time, selects it by name and ID, and lets the block
    // read it. The messages are cleared after storing, so those that follow come from
    // `updateFromProperties` alone.
    const auto use = [&](std::string_view text) {
        auto script = create<EntityPythonScript>("Python/Scripts/Filter");
        script->setDataEntity(*storeBytes(text));
        script->storeToDataBase();
        choice.setValueName(script->getName());
        choice.setValueID(script->getEntityID());
        observer.messages.clear();
        block->updateFromProperties();
    };

    // Covers the lenient side of the header. Keys match in any case, so "Name" and "LABEL" are
    // read. The port "Args" collides with the block's own connector, which stays an optional
    // input. The second "Gain" is dropped and the first keeps its 2.5. The default "c" is not
    // among the options, so the first one, "a", is selected.
    use(R"(#@port: {"Name": "u", "LABEL": "Voltage", "type": "in"}
#@port: {"name": "Args", "label": "Mine", "type": "out"}
#@property: {"label": "Gain", "type": "double", "default": 2.5}
#@property: {"label": "Gain", "type": "integer"}
#@property: {"label": "Window", "type": "selection", "options": ["a", "b"], "default": "c"}
print(1))");
    EXPECT_THAT(observer.getActions(), ElementsAre(c_addItem));
    EXPECT_THAT(observer.connectionsChanged, ElementsAre(block->getEntityID()));
    const auto stored = storeAndReload(*block);
    EXPECT_THAT(getConnectorNames(*stored), ElementsAre("Args", "u"));
    EXPECT_EQ(stored->getAllConnectors().at("Args").getConnectorType(), ConnectorType::InOptional);
    EXPECT_EQ(PropertyHelper::getDoublePropertyValue(stored.get(), "Gain", "Script based"), 2.5);
    EXPECT_EQ(PropertyHelper::getSelectionPropertyValue(stored.get(), "Window"), "a");

    const std::string output = R"(#@port: {"name": "y", "label": "Y", "type": "out"})";
    // An entry that is not valid JSON brings up a message before the block is drawn, yet the port
    // "y" from the line above is used. What the former script added is gone: "u" among the
    // connectors, "Gain" and "Window" among the properties.
    use(output + "\n#@port: {broken");
    EXPECT_THAT(observer.getActions(), ElementsAre("UI.DisplayMessage", c_addItem));
    EXPECT_THAT(getConnectorNames(*block), ElementsAre("Args", "y"));
    EXPECT_EQ(block->getProperties().getNumberOfProperties(), 2u);

    // Here the entry parses but lacks its fields, and then "y" is not added either. Just the
    // block's own connector remains.
    use(output + "\n#@port: {}");
    EXPECT_THAT(getConnectorNames(*block), ElementsAre("Args"));

    // No script was stored under this ID, so the block has to report it instead of reading a
    // header.
    choice.setValueID(12345);
    observer.messages.clear();
    block->updateFromProperties();
    EXPECT_THAT(json::getString(observer.messages.at(0).content, "Msg"), HasSubstr("cannot be read"));
}

TEST_F(Pipelines, AScriptFromTheShelfBringsItsEnvironment)
{
    auto block = createBlock<EntityBlockPython>("Pipeline/Python");
    auto& choice = block->getProperties().require<EntityPropertiesExtendedEntityList>("Scripts");
    // This entry is no script but a command: selecting it makes the block ask for an element of
    // the library's script collection.
    choice.setValueName("< Load from Library >");
    block->nonValuePropertyValueSelected(&choice);
    EXPECT_EQ(observer.selections.at(0).getCollectionName(), "PythonScripts");

    LibraryElement script, environment;
    NewModelStateInfo added;
    environment.setName("Science");
    observer.libraryReply = ReturnMessage::toJson(ReturnMessage::Ok, JsonDocument().add("Config", environment));
    // The largest unsigned 64-bit number stands for a script without a dependency. Nothing is
    // returned, although a reply lies ready.
    script.addAdditionalInfo("DependencyID", "18446744073709551615");
    EXPECT_THAT(block->libraryElementWasSet(script, nullptr, added), IsEmpty());

    script.addAdditionalInfo("DependencyID", "42");
    EXPECT_THAT(block->libraryElementWasSet(script, nullptr, added), ElementsAre(environment));
    // The request for "42" is the first one recorded, which proves that the call before it sent
    // none.
    EXPECT_EQ(observer.libraryRequests.at(0).getValue(), "42");
    EXPECT_EQ(observer.libraryRequests.at(0).getPropertyName(), "Environment");

    // A failed reply gives an empty list, just like a script without a dependency.
    observer.libraryReply = ReturnMessage::failed("No such element").toJson();
    EXPECT_THAT(block->libraryElementWasSet(script, nullptr, added), IsEmpty());
}

TEST_F(Pipelines, StorageHasOneConnectorForEachInput)
{
    auto block = createBlock<EntityBlockStorage>("Pipeline/Store");
    edit(*block, PropertyHelper::setIntegerPropertyValue, "Number of inputs", 3);
    // The first name carries no number, so three inputs end at "Input2".
    EXPECT_THAT(block->getInputNames(), ElementsAre("Input", "Input1", "Input2"));
    EXPECT_THAT(observer.messages.at(0).content.toJson(), HasSubstr("Data Input 2"));
    // Lowering the number removes the surplus connectors, and the reloaded block must not bring
    // them back.
    edit(*block, PropertyHelper::setIntegerPropertyValue, "Number of inputs", 1);
    EXPECT_THAT(storeAndReload(*block)->getInputNames(), ElementsAre("Input"));
}

TEST_F(Pipelines, DatabaseAccessKeepsTheLastQueryThatCouldBeTranslated)
{
    // Stands in for the data lake. It is declared before the block, and so outlives the block that
    // holds a pointer to it.
    struct Lake : RecordingObserver {
        std::optional<MetadataCampaign> getMetadataCampaign(const std::string& project,
                                                            std::string& collection) override
        {
            // The name is filled in even when the lookup fails. "Gone.results" would therefore
            // show up at the end if the block took it over without a campaign.
            collection = project + ".results";
            return project == "Gone" ? std::nullopt : std::optional(MetadataCampaign());
        }
        DataLakeAccessCfg createDataLakeAccessConfig(const MetadataCampaign&, const std::string& collection,
                                                     const DataLakeQueryCfg&) override
        {
            ++translations;
            DataLakeAccessCfg access;
            access.setCollectionName(collection);
            return access;
        }
        int translations = 0;
    } lake;
    auto block = createBlock<EntityBlockDatabaseAccess>("Pipeline/Access");
    block->setObserver(&lake);
    edit(*block, PropertyHelper::setProjectPropertyValue, "Project name", "Lab");
    EXPECT_TRUE(edit(*block, PropertyHelper::setBoolPropertyValue, "Limit results", true));
    EXPECT_TRUE(PropertyHelper::getPropertyVisible(block.get(), "Result limit"));
    EXPECT_EQ(block->getResultLimit(), std::pair(true, 500u));
    // Setting the project and switching on the limit have together caused a single translation.
    EXPECT_EQ(lake.translations, 1);

    LogCapture log;
    // The lookup now fails. The block logs this and keeps the access made for "Lab", which is also
    // what it stores.
    edit(*block, PropertyHelper::setProjectPropertyValue, "Project name", "Gone");
    EXPECT_TRUE(log.contains("Failed to use user given comparisons for data lake access: "));
    EXPECT_EQ(storeAndReload(*block)->getDataLakeAccessCfg().getCollectionName(), "Lab.results");
}

} // namespace bv::test
