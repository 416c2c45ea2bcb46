/*
 * Checks the typed properties, the groups that own them and the grid that owns the root groups.
 * Most cases start from a grid with one property of each kind, in two variants, and follow it
 * through JSON, copying, merging and lookup by path. Properties are recreated by type key through
 * a factory. Groups hand items over by transferring ownership, and a property's path follows from
 * the groups above it.
 */
#include "BVGui/Painters/FillPainter2D.h"
#include "BVGui/Properties/PropertyBool.h"
#include "BVGui/Properties/PropertyColor.h"
#include "BVGui/Properties/PropertyDouble.h"
#include "BVGui/Properties/PropertyEdits.h"
#include "BVGui/Properties/PropertyFactory.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVGui/Properties/PropertyInt.h"
#include "BVGui/Properties/PropertyPainter2D.h"
#include "BVGui/Properties/PropertyPath.h"
#include "BVGui/Properties/PropertyString.h"
#include "BVGui/Properties/PropertyStringList.h"
#include "BVGui/tests/JsonForms.h"
#include "Support/Logging/LogCapture.h"

#include "BVCore/Json/JsonWholeValue.h"

#include <gmock/gmock.h>

namespace bv {

namespace {

using namespace test;
using testing::ElementsAre;

/// A property of each kind below "Shape/Size". The two variants differ in every value and every setting.
PropertyGridCfg makeGrid(bool second)
{
    // The number and the text feed the values and settings below, so merging one variant into the
    // other shows which of them were taken.
    const int n = second ? 2 : 1;
    const std::string text = second ? "b" : "a";

    PropertyGridCfg grid;
    PropertyGroup* group = grid.addRootGroup("Shape", text)->addChildGroup("Size");
    group->addProperty<PropertyBool>("Bool", second)->setPropertyTip(text);
    group->addProperty<PropertyInt>("Int", 50 * n, -n, n)->setSuffix(text);
    // A third has no exact decimal form, which tests that doubles come back from JSON unchanged.
    group->addProperty<PropertyDouble>("Double", n / 3.0, -n, n)->setPrecision(n + 5);
    auto* string = group->addProperty<PropertyString>("String", text);
    string->setPlaceholderText(text);
    string->setMaxLength(n);
    string->setMultiline(second);
    group->addProperty(std::make_unique<PropertyStringList>(PropertyStringList("List", text, {text, "c"})));
    group->addProperty<PropertyColor>("Color", Color(n, 2, 3))->setIncludeAlpha(second);
    group->addProperty<PropertyPath>("Path", text, second ? PathBrowseMode::Directory : PathBrowseMode::WriteFile)
        ->addFilter(text, text);
    group->addProperty<PropertyPainter2D>("Painter", std::make_unique<FillPainter2D>(Color(n, 0, 0)));
    return grid;
}

// Gives a reference into the grid, so the grid must outlive its use. The property must exist; one
// of another kind makes the cast throw std::bad_cast.
template <typename Kind>
const Kind& find(const PropertyGridCfg& grid, const std::string& name)
{
    return dynamic_cast<const Kind&>(*grid.findPropertyByPath("Shape/Size/" + name));
}

std::vector<std::string> getPaths(const std::list<Property*>& properties)
{
    std::vector<std::string> paths;
    for (const Property* property : properties)
        paths.push_back(property->getPropertyPath());
    return paths;
}

TEST(Property, EveryKindIsRebuiltFromItsJsonForm)
{
    // The members common to all kinds come first, so each form below is just the tail of an
    // object.
    const std::string base = R"({"Tip":"t","Name":"n","Title":"","SpecialType":"s","Data":[{"Key":"k","Value":"v"}],)"
                             R"("Flags":["IsReadOnly","IsHidden","IsProtected"],"CurrentValueHandlingType":"Action",)";
    const std::string forms[] = {
        R"("Type":"Bool","Value":true})",
        R"("Type":"Int","Value":50,"Min":0,"Max":10,"Suffix":"m"})",
        R"("Type":"Double","Value":1e-9,"Min":-1.0,"Max":1e300,"Precision":4,"Suffix":"m"})",
        R"("Type":"String","Value":"v","Placeholder":"p","MaxLength":7,"Multiline":true})",
        R"("Type":"StringList","Options":[{"V":"a","T":"Value"},{"V":"b","T":"Action"}],"Current":"c"})",
        R"("Type":"Color","Value":{"r":1,"g":2,"b":3,"a":4},"IncludeAlpha":true})",
        R"("Type":"FilePath","Path":"/p","Mode":"Write File","Filters":[{"Ext":"*.txt","Txt":"Text"}]})",
        R"("Type":"Painter2D","Value":)" + FillPainter2D(Color(1, 2, 3)).toJson() +
            R"(,"Filter":{"Painters":["Fill"],"References":["Plot Curve"]}})",
    };

    const LogCapture log;
    for (const std::string& form : forms) {
        const auto property = PropertyFactory::createProperty(parsed(base + form).getConstObject());
        ASSERT_TRUE(property) << form;
        EXPECT_EQ(property->toJson(), base + form);
        EXPECT_EQ(property->createCopy()->toJson(), base + form);
        // The three flags named in the text are the three lowest bits: 1 + 2 + 4 = 7.
        EXPECT_EQ(property->getPropertyFlags().toUnderlying(), 7u);
        // An empty title is written as empty but shown as the name.
        EXPECT_EQ(property->getPropertyTitle(), "n");
    }
    EXPECT_THAT(log.getTexts(), ElementsAre());
}

TEST(Property, ReadsOlderAndIncompleteForms)
{
    const LogCapture log;
    // The options may also come as plain strings under "List". The flag "<null>" is skipped
    // silently while an unknown one is logged, and of two entries with the same data key the last
    // one holds.
    const auto list = readFrom<PropertyStringList>(
        R"({"List":["a","b"],"Flags":["<null>","IsHidden","Bold"],"Data":[{"Key":"b","Value":"1"},{"Key":"b","Value":"2"}]})");
    EXPECT_EQ(list.getOptions(), PropertyStringList("", {"a", "b"}).getOptions());
    EXPECT_EQ(list.getPropertyFlags(), PropertyBase::IsHidden);
    EXPECT_EQ(list.getAdditionalPropertyData("b"), "2");
    EXPECT_TRUE(log.contains("Unknown PropertyBase Flag \"Bold\""));
    EXPECT_FALSE(log.contains("<null>"));

    PropertyInt number(PropertyBase::IsHidden);
    EXPECT_EQ(number.getValue(), 0);
    number.setSuffix("m");
    // Members absent from the object keep their present values, here the suffix.
    number.setFromJsonObject(parsed("{}").getConstObject());
    EXPECT_EQ(number.getMax(), 0);
    EXPECT_EQ(number.getSuffix(), "m");

    // Even with an unknown painter key the property must not be left with a null painter.
    EXPECT_TRUE(readFrom<PropertyPainter2D>(R"({"Value":{"P2Type":"Plaid"}})").getPainter());
}

TEST(PropertyEdits, AChangeWithoutItsValueIsRefusedByTheNameOfItsProperty)
{
    const std::string grid = makeGrid(false).toJson();
    EXPECT_NO_THROW(refusePropertiesWithoutValues(parsed(grid).getConstObject()));
    // The member that holds the value differs by kind: a string list has it in "Current", a path
    // in "Path".
    const std::pair<const char*, const char*> members[] = {
        {"Bool", "Value"},   {"Int", "Value"},   {"Double", "Value"}, {"String", "Value"},
        {"List", "Current"}, {"Color", "Value"}, {"Path", "Path"},    {"Painter", "Value"}};
    for (const auto& [name, member] : members) {
        // A fresh document for each round keeps exactly one value missing, so the message can name
        // just that property.
        JsonDocument edit = parsed(grid);
        for (auto& property : edit["Groups"][0]["ChildGroups"][0]["Properties"].GetArray()) {
            if (property["Name"] == name)
                property.RemoveMember(member);
        }
        try {
            refusePropertiesWithoutValues(edit.getConstObject());
            // Reached only if nothing was thrown.
            ADD_FAILURE() << name;
        } catch (const json::UnreadableValue& refusal) {
            EXPECT_EQ(refusal.what(),
                      "The change of \"" + std::string(name) + "\" gives no value; nothing was changed.");
        }
    }
}

TEST(PropertyFactory, RefusesUnknownAndRepeatedKeys)
{
    const LogCapture log;
    // "Path" is a property's name in the grid above; the type key of that kind is "FilePath".
    EXPECT_FALSE(PropertyFactory::createProperty("Path"));
    // The second constructor is refused, so "Int" must still give an int property.
    EXPECT_FALSE(PropertyFactory::registerProperty("Int", [] { return std::make_unique<PropertyBool>(); }));
    EXPECT_EQ(PropertyFactory::createProperty("Int")->getPropertyType(), "Int");
    EXPECT_THAT(log.getTexts(),
                ElementsAre("Property \"Path\" is not registered", "Property \"Int\" already registered"));
}

TEST(PropertyGridCfg, KeepsItsTreeThroughJsonAndCopies)
{
    PropertyGridCfg grid = makeGrid(false);
    grid.setIsModal(true);
    const std::string text = grid.toJson();
    const auto paths = getPaths(grid.getAllProperties());
    // Added after the text and paths were taken. It is marked as not serialized, so the copy read
    // below must match the state before it.
    grid.findGroup("Shape")->addProperty<PropertyBool>("Local", true, PropertyBase::NoSerialize);

    // Starts as the other variant, so that something left over from before the assignment would
    // show.
    PropertyGridCfg copy = makeGrid(true);
    copy = readFrom<PropertyGridCfg>(grid.toJson());
    EXPECT_EQ(PropertyGridCfg(copy).toJson(), text);
    EXPECT_EQ(getPaths(PropertyGridCfg(copy).getAllProperties()), paths);
    EXPECT_EQ(find<PropertyDouble>(copy, "Double").getValue(), 1 / 3.0);

    // The property of unknown type is dropped and its group kept. IsModal is not in the text and
    // stays true. The grid counts as empty because no property is left, although it has a group.
    copy.setFromJsonObject(parsed(R"({"Groups":[{"Name":"G","Properties":[{"Type":"Plaid"}]}]})").getConstObject());
    EXPECT_EQ(copy.toJson(), R"({"Groups":[{"Name":"G","Title":"","ChildGroups":[],"Properties":[]}],"IsModal":true})");
    EXPECT_TRUE(copy.isEmpty());
}

TEST(PropertyGridCfg, MergeFlagsSeparateValuesFromSettings)
{
    PropertyGridCfg grid = makeGrid(false);
    // Without flags a merge changes nothing in items that both grids have.
    grid.mergeWith(makeGrid(true), {});
    EXPECT_EQ(grid.toJson(), makeGrid(false).toJson());

    grid.mergeWith(makeGrid(true), PropertyBase::MergeValues);
    // The value becomes 100 although the maximum stays 1: values are taken over without being
    // clamped. Tips, limits and titles are settings and wait for the other flag.
    EXPECT_EQ(find<PropertyInt>(grid, "Int").getValue(), 100);
    EXPECT_EQ(find<PropertyInt>(grid, "Int").getMax(), 1);
    EXPECT_EQ(find<PropertyBool>(grid, "Bool").getPropertyTip(), "a");
    EXPECT_EQ(grid.findGroup("Shape")->getTitle(), "a");

    // Values came with the first merge and settings with this one, so the grid now equals the
    // second variant completely.
    grid.mergeWith(makeGrid(true), PropertyBase::MergeConfig);
    EXPECT_EQ(grid.toJson(), makeGrid(true).toJson());

    // Settings alone go back to the first variant; the value stays at 100.
    grid.mergeWith(makeGrid(false), PropertyBase::MergeConfig);
    EXPECT_EQ(find<PropertyInt>(grid, "Int").getValue(), 100);

    PropertyInt number("n", 3);
    // The kinds differ, so the value is not taken, but the flags common to all properties are.
    number.mergeWith(PropertyBool("n", true, PropertyBase::IsHidden),
                     PropertyBase::MergeValues | PropertyBase::MergeConfig);
    EXPECT_EQ(number.getValue(), 3);
    EXPECT_EQ(number.getPropertyFlags(), PropertyBase::IsHidden);
}

TEST(PropertyGridCfg, AddsMissingItemsOnRequestAndRootGroupsAlways)
{
    PropertyGridCfg other;
    PropertyGroup* group = other.addRootGroup("G");
    group->addChildGroup("Child")->addProperty<PropertyInt>("c", 1);
    group->addProperty<PropertyInt>("p", 1);
    // A second "p" in the same group: the merge must end with a single one.
    group->addProperty<PropertyInt>("p", 2);
    other.addRootGroup("H")->addProperty<PropertyInt>("h", 1);

    PropertyGridCfg grid;
    grid.addRootGroup("G")->addProperty<PropertyInt>("q", 0);
    grid.mergeWith(other, PropertyBase::MergeValues);
    // The root group H arrives with its content even without AddMissing, while the items G lacks
    // are left out.
    EXPECT_THAT(getPaths(grid.getAllProperties()), ElementsAre("G/q", "H/h"));

    grid.mergeWith(other, PropertyBase::MergeValues | PropertyBase::AddMissing);
    // The listing gives a group's own properties before those of its child groups.
    EXPECT_THAT(getPaths(grid.getAllProperties()), ElementsAre("G/q", "G/p", "G/Child/c", "H/h"));
}

TEST(PropertyGridCfg, LookupsTakeTheFirstNamesake)
{
    PropertyGridCfg grid = makeGrid(false);
    // A second root of the same name. Paths go into the first namesake only, so "Shape/Later" is
    // not found although the search by special type does find it.
    grid.addRootGroup("Shape")->addProperty<PropertyInt>("Later", 1)->setSpecialType("ProjectList");
    const PropertyGroup* laterRoot = grid.addRootGroup("Size");

    // Leading, doubled and trailing slashes are ignored.
    EXPECT_EQ(grid.findPropertyByPath("/Shape//Size/Int/"), &find<PropertyInt>(grid, "Int"));
    // A path must name each group down to the property; a group alone gives null, and child groups
    // are not searched for it.
    for (const char* path : {"", "Shape", "Shape/Int", "Shape/Later", "Shape/None/Int", "None/Int"})
        EXPECT_FALSE(grid.findPropertyByPath(path)) << path;

    // With false only the root groups are considered. With true nested groups are too, and
    // Shape/Size comes before the later root.
    EXPECT_EQ(grid.findOrCreateGroup("Size", false), laterRoot);
    EXPECT_EQ(grid.findOrCreateGroup("Size", true)->getGroupPath(':'), "Shape:Size");
    EXPECT_THAT(getPaths(grid.findPropertiesBySpecialType("ProjectList")), ElementsAre("Shape/Later"));
}

TEST(Property, CopyWithParentsKeepsThePathAndNothingElse)
{
    // The grid is a temporary that ends with this statement, so the copy must own its property and
    // its chain of groups.
    PropertyWithParents copy = find<PropertyInt>(makeGrid(false), "Int").createCopyWithParents();
    PropertyGridCfg change;
    // Ownership of the root passes to the new grid, while the copy still reaches its property and
    // that same root. The sibling properties were not copied.
    EXPECT_EQ(change.addRootGroup(copy.takeRootGroup()), copy->getRootGroup());
    EXPECT_THAT(getPaths(change.getAllProperties()), ElementsAre("Shape/Size/Int"));
    EXPECT_EQ(change.findGroup("Shape")->getTitle(), "a");

    PropertyWithParents lone = PropertyInt("n", 1).createCopyWithParents();
    // A property without a group has no root to take.
    EXPECT_FALSE(lone.takeRootGroup());
    EXPECT_EQ(lone->getPropertyPath(), "n");
}

TEST(PropertyGroup, ItemsMoveBetweenGroups)
{
    PropertyGroup first("First");
    PropertyGroup second("Second");
    PropertyGroup* child = first.addChildGroup("Child");
    const Property* property = first.addProperty<PropertyInt>("p", 1);

    // The group does not own this property, so it returns null and changes nothing.
    EXPECT_FALSE(second.forgetProperty(property));
    // Forgetting gives up ownership without destroying the item, so the raw pointers stay valid
    // through both moves.
    child->addProperty(first.forgetProperty(property));
    second.addChildGroup(first.forgetChildGroup(child));
    EXPECT_TRUE(first.isEmpty());

    // Cleared this way, the group keeps its child groups and their properties.
    second.clear(true);
    EXPECT_THAT(getPaths(second.getAllProperties()), ElementsAre("Second/Child/p"));
    // Removing an unknown name has no effect.
    child->removeProperty("unknown");
    EXPECT_FALSE(second.isEmpty());
    child->removeProperty("p");
    // The child group is still there, but a group without properties at any depth counts as empty.
    EXPECT_TRUE(second.isEmpty());
}

} // namespace

} // namespace bv
