/*
 * Tests how a project template supplies default values, menu visibility and materials, and how two
 * guards switch the collection name of the database and back. The fixture stores a template and a
 * project document that names it, then lets the manager load it; the tests read the effect through
 * property definers and queries to the manager. The manager and the database are shared instances,
 * so what one test sets there outlasts its own objects.
 */
#include "BVDataStorage/Documents/DocumentAccessBase.h"
#include "BVModelEntities/CollectionGuards/CrossCollectionRAII.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVModelEntities/TemplateDefaults/TemplateDefaultManager.h"
#include "Support/Project/TestProject.h"

#include <gmock/gmock.h>

namespace {

class TemplateDefaults : public testing::Test, protected bv::test::TestProject {
protected:
    // Runs after a failed test too, so that the shared manager does not carry this template into
    // the next one.
    ~TemplateDefaults() override { manager.setDefaultTemplate(""); }

    void useTemplate(const std::vector<std::string>& documents)
    {
        // Contains the project's collection name, which keeps templates of different projects
        // apart.
        const std::string name = "Template of " + collectionName;
        DataStorageAPI::DocumentAccessBase("ProjectTemplates", name).InsertMultipleDocument(documents);
        DataStorageAPI::DocumentAccessBase("Projects", collectionName)
            .InsertDocument(bv::bson::document("SchemaType", "DefaultTemplate", "TemplateName", name), false);
        // Has to come last: both the template and the document that points to it must already be
        // stored.
        manager.loadDefaultTemplate();
    }

    TemplateDefaultManager& manager = TemplateDefaultManager::getTemplateDefaultManager();
};

TEST_F(TemplateDefaults, ReplaceTheValuesOfNewPropertiesOfTheirKind)
{
    useTemplate({R"({"Category": "C", "Max. Size": 5, "Count": 2.0, "Wide": 4294967303, "Huge": 9007199254740993,
                     "Near": -2147483648, "On": true, "Mode": "B", "Note": "Hi", "Note_Multiline": true,
                     "Colour": [0, 51, 255], "Rgba": [1, 2, 3, 4], "Deep": [0, 4294967296, 0]})"});
    EntityProperties properties;
    const PropertyDefiner group(properties, "G", "C");
    EXPECT_EQ(group.addDouble("Max. Size", 1.0).getValue(), 5.0);
    // The template holds 2.0, a floating-point number, which an integer property does not take
    // even though its value is whole.
    EXPECT_EQ(group.addInteger("Count", 1).getValue(), 1);
    // An integer is taken whole or not at all: its low 32 bits would be another number.
    EXPECT_EQ(group.addInteger("Wide", 1).getValue(), 1);
    // 4294967303 is 2^32 + 7, too wide for the integer but exact as a double. The other group is
    // needed because "G" already holds a "Wide"; the category "C" still applies there.
    EXPECT_EQ(group.inGroup("Floating").addDouble("Wide", 1.0).getValue(), 4294967303.0);
    // 9007199254740993 is 2^53 + 1, which no double represents exactly, so the property keeps its
    // own 2.5.
    EXPECT_EQ(group.inGroup("Floating").addDouble("Huge", 2.5).getValue(), 2.5);
    EXPECT_EQ(group.addInteger("Near", 1).getValue(), -2147483648);
    EXPECT_TRUE(group.addBool("On", false).getValue());
    EXPECT_EQ(group.addSelection("Mode", {"A", "B"}, "A").getValue(), "B");
    // Set by the separate "Note_Multiline" key.
    EXPECT_TRUE(group.addString("Note").getIsMultiline());
    EXPECT_EQ(group.addColor("Colour", {9, 9, 9}).getValue(), bv::Color(0, 51, 255));
    EXPECT_EQ(group.addColor("Rgba", {9, 9, 9}).getValue(), bv::Color(9, 9, 9));
    // 4294967296 is 2^32 and its low 32 bits are 0, so a truncated component would wrongly pass as
    // valid.
    EXPECT_EQ(group.addColor("Deep", {9, 9, 9}).getValue(), bv::Color(9, 9, 9));
    EXPECT_FALSE(PropertyDefiner(properties, "H", "Other").addBool("On", false).getValue());

    manager.setDefaultTemplate("Another");
    EXPECT_FALSE(group.inGroup("I").addBool("On", false).getValue());
}

TEST_F(TemplateDefaults, HidePartsOfTheMenuAndSupplyMaterials)
{
    useTemplate(
        {R"({"Category": "UI Configuration", "Off": false, "P": "false", "P:Off": false, "P:G::Off": false, "P:G:S:Off": false})",
         R"({"Category": "DefaultMaterial", "Permittivity": 1.0})",
         R"({"Category": "DefaultMaterial", "Name": "FR4", "Permittivity": 4.3})"});
    manager.loadDefaults(TemplateDefaultManager::uiCategory);
    // Only a boolean false hides: "P" holds the string "false" and stays visible. The query for a
    // subgroup looks at its own key, so the hidden group "P:Off" does not affect it, whereas the
    // action query below includes the enclosing levels.
    EXPECT_TRUE(manager.isUIMenuActionVisible("P", "G", "A") && manager.isUIMenuSubGroupVisible("P", "Off", "S"));
    EXPECT_FALSE(manager.isUIMenuActionVisible("Off", "G", "A") || manager.isUIMenuActionVisible("P", "Off", "S", "A"));
    // An action without a subgroup leaves that place in the key empty, as in "P:G::Off".
    EXPECT_FALSE(manager.isUIMenuActionVisible("P", "G", "Off") || manager.isUIMenuActionVisible("P", "G", "S", "Off"));

    // The material without a name is reported and skipped; the one after it is still loaded.
    EXPECT_EQ(manager.loadDefaultMaterials(), "ERROR: Unable to load default material from template (name missing)\n");
    ASSERT_THAT(manager.getDefaultMaterials(), testing::ElementsAre(testing::Pair("FR4", testing::SizeIs(1))));
    EXPECT_EQ(manager.getDefaultMaterials().at("FR4").at("Permittivity").getDouble(), 4.3);
}

TEST(CollectionGuard, SwitchesBackOnceUnlessDisabled)
{
    DataBase& database = DataBase::instance();
    database.setCollectionName("Own");
    {
        // Held by pointer so that the moved-from guard can be destroyed while the second one is
        // still alive.
        auto first = std::make_unique<bv::CrossCollectionRAII>("Other");
        const bv::CrossCollectionRAII second(std::move(*first));
        first.reset();
        // The moved-from guard must not switch back; the second one does so at the end of the
        // block.
        EXPECT_EQ(database.getCollectionName(), "Other");
    }
    {
        // Constructing this guard does not switch yet; that takes switchToOther.
        bv::ParallelCollectionRAII guard("Other", bv::ParallelCollectionRAII::ResetOnDestruction);
        EXPECT_EQ(database.getCollectionName(), "Own");
        guard.switchToOther();
        guard.disableResetOnDestruction();
    }
    EXPECT_EQ(database.getCollectionName(), "Other");
}

} // namespace
