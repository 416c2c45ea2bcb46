/*
 * Exercises a set of named, grouped entity properties along the paths their values take: into
 * stored JSON and back, through a project database, through the client's property grid, and from
 * direct setters. One helper fills a set with a fixed sample of properties, others turn a set into
 * a grid and apply an edited grid to a set, and the tests compare what comes out with exact texts,
 * values and log messages. Change marks are cleared before the step under test, so that a mark
 * found later tells what that step did. The tests on entity lists share a small entity tree,
 * against which references are offered, repaired and resolved.
 */
#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonWholeValue.h"
#include "BVGui/Painters/FillPainter2D.h"
#include "BVGui/Properties/PropertyColor.h"
#include "BVGui/Properties/PropertyDouble.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVGui/Properties/PropertyPath.h"
#include "BVGui/Properties/PropertyStringList.h"
#include "BVModelEntities/Entity/EntityContainer.h"
#include "BVModelEntities/Facets/EntityFacetData.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"
#include "BVSystem/Exceptions/Exception.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Project/TestProject.h"

#include <bit>
#include <cmath>
#include <functional>
#include <gmock/gmock.h>
#include <optional>
#include <random>

namespace {

using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;
using Handling = bv::PropertyBase::ValueHandlingType;
using GridMode = EntityProperties::LoadFromConfigMode;

// Fills the set with the sample that the other tests count on. The names, order, values and flags
// recur literally in their expected JSON and messages, so a change here has to be carried through
// to those texts. Property names are unique across both groups, which lets tests look them up
// without a group.
void defineEveryType(EntityProperties& properties)
{
    // The values are chosen to show losses: 0.1 has no exact binary form, the limits -1.0 and 7.5
    // differ from any default, and four decimal places differ from the 2 that "Gap" is stored
    // with.
    const PropertyDefiner numbers(properties, "Numbers");
    numbers.addDouble("Max. Size", 0.1, -1.0, 7.5).setSuffix(" mm").setDecimalPlaces(4).setToolTip("Tip");
    // The lower limit 0.0 is itself not allowed here, unlike the -1.0 of "Max. Size". That
    // difference is stored as the extra member "MinExcluded", which is written for this property
    // and left out for "Max. Size".
    numbers.addDoubleAbove("Gap", 0.5, 0.0);
    numbers.addInteger("Count", -3, -5, 9).setAllowCustomValues(false).setProtected(false).setGroupChanges(true);
    numbers.addBool("On", true).setErrorState(true).setVisible(false);
    const PropertyDefiner others = numbers.inGroup("Others");
    // The text holds a character outside ASCII and a line break, so storing it needs both UTF-8
    // and JSON escaping to work.
    others.addString("Note", "φ\n").setIsMultiline(true).setPlaceholderText("Empty").setReadOnly(true);
    others.addSelection("Mode", {"A", "B"}, "B").addOption("More...", Handling::Action);
    // The blue level 128 is stored as 128 / 255 = 0.5019607843137255, a fraction that shows
    // whether the way back to whole levels is exact.
    others.addColor("Colour", {255, 0, 128});
    others.addPainter("Fill", std::make_unique<bv::FillPainter2D>(bv::Color(1, 2, 3)));
    others.addProjectList("Project", "First");
    // The container is given by name and by ID 2. In a tree where ID 2 bears another name, the ID
    // decides and the stored name follows it: with the fixture's tree below, "Materials" becomes
    // "F".
    others.addEntityList("Material", "Materials", 2).setFilter("EntityContainer").setRecursive(true);
    others.addExtendedEntityList("Script", "Scripts", bv::invalidUID)
        .addPrefixOption("<Load>", Handling::Action)
        .addSuffixOption("None");
    // Defining properties counts as a change. Clearing the marks last gives the callers a set in
    // which a later mark can only come from their own steps.
    properties.forceResetUpdateForAllProperties();
}

// Lists the keys, "group/name", in the order in which the set writes them. Hidden properties are
// included unless visibleOnly is set, so the two modes together can show whether a property was
// hidden.
std::vector<std::string> getStoredKeys(const EntityProperties& properties, bool visibleOnly = false)
{
    const bv::JsonDocument document = properties.createJsonDocument(nullptr, visibleOnly);
    std::vector<std::string> keys;
    for (const auto& member : document.getConstObject())
        keys.push_back(member.name.GetString());
    return keys;
}

/// The grid as the client receives it.
bv::PropertyGridCfg showInGrid(const EntityProperties& properties, EntityBase* root = nullptr)
{
    // The configuration takes a detour through its JSON form, so the returned grid holds only what
    // that form carries. Something left out when writing or reading the grid is thereby lost here
    // too, and the tests notice it. Passing a root also lets entity lists look up their container
    // and repair their references, which can change the properties.
    bv::PropertyGridCfg sent;
    properties.addToConfiguration(root, false, sent);
    bv::PropertyGridCfg received;
    received.setFromJsonObject(bv::JsonDocument::of(sent).getConstObject());
    return received;
}

void applyGrid(const bv::PropertyGridCfg& grid, EntityProperties& target, EntityBase* root = nullptr)
{
    // Plays the part of a user's confirmed edit: the grid becomes a property set of its own, and
    // the target then takes over what differs. Clearing the marks of the intermediate set keeps
    // those left by building it apart from the changes that the target itself records.
    EntityProperties edited;
    edited.buildFromConfiguration(grid, root);
    edited.forceResetUpdateForAllProperties();
    target.readFromProperties(edited, root);
}

template <typename Kind>
Kind& gridEntry(const bv::PropertyGridCfg& grid, std::string_view path)
{
    // The path has to lead to an existing entry, because the result is dereferenced at once. A
    // wrong Kind ends in std::bad_cast, which fails the test. The returned reference leads into
    // the grid itself, so setting a value through it edits the grid that is later applied.
    return dynamic_cast<Kind&>(*grid.findPropertyByPath(path));
}

TEST(EntityProperties, KeepsItsOwnOrderAndFindsNamesakesInKeyOrder)
{
    EntityProperties properties;
    // Creates an integer 0 and reports whether it was added. The last two arguments choose the
    // place: at the very front, or before the first property of the named group; by default it
    // goes to the end.
    const auto create = [&](const char* group, const char* name, bool front = false, const char* before = "") {
        return properties.createProperty(std::make_unique<EntityPropertiesInteger>(name, 0), group, front, before);
    };
    // The calls run from left to right, since each succeeds, and build the order step by step:
    // B/x, then A/x behind it, then C/front before both, then D/y just before group A. The result
    // is C/front, B/x, D/y, A/x.
    EXPECT_TRUE(create("B", "x") && create("A", "x") && create("C", "front", true) && create("D", "y", false, "A"));
    // The first call repeats an existing key and the second gives no group; both have to be
    // refused. As the first returns false, the second is evaluated as well.
    EXPECT_FALSE(create("B", "x") || create("", "x"));
    EXPECT_THAT(getStoredKeys(properties), ElementsAre("C/front", "B/x", "D/y", "A/x"));
    // The groups come sorted by name, not in the order of the properties, which would begin with
    // C.
    EXPECT_THAT(properties.getListOfGroups(), ElementsAre("A", "B", "C", "D"));
    // Two groups hold an "x". Without a group, the search goes by key order, so A/x is found
    // before B/x although B/x was created first and stands earlier in the set. A full key such as
    // "B/x" picks its property directly.
    EXPECT_EQ(properties.getProperty("x")->getGroup(), "A");
    EXPECT_EQ(properties.getProperty("B/x")->getGroup(), "B");

    // Deleting by the bare name follows the same search and removes A/x, so the next lookup of "x"
    // arrives at B/x.
    EXPECT_TRUE(properties.deleteProperty("x"));
    EXPECT_EQ(properties.getProperty("x")->getGroup(), "B");
    // Replaces the integer C/front with a double of the same key. The replacement does not inherit
    // the place at the front: it is appended, as the key order checked below shows.
    properties.updateProperty(std::make_unique<EntityPropertiesDouble>("front", 1.0), "C");

    // Defining a property again leaves the existing one alone, whatever is chained.
    PropertyDefiner(properties, "B").addInteger("x", 5).setVisible(false);
    // The second set holds one key that the first already has, B/x with 6, and one that is new,
    // A/#z. Merging moves the new one over, keeps the existing B/x with its value 0, and leaves
    // the source set empty.
    EntityProperties other;
    PropertyDefiner(other, "B").addInteger("x", 6);
    PropertyDefiner(other, "A").addDouble("#z", 6);
    properties.merge(other);
    EXPECT_TRUE(other.isEmpty());
    // Asking for visible properties only also proves that the setVisible(false) chained to the
    // repeated definition above did not reach the existing B/x, which would otherwise be missing
    // here.
    EXPECT_THAT(getStoredKeys(properties, true), ElementsAre("B/x", "D/y", "C/front", "A/#z"));
    EXPECT_EQ(properties.require<EntityPropertiesInteger>("x").getValue(), 0);
    // C/front is a double and the others are integers, yet only the property whose name begins
    // with "#" is listed as numerical.
    EXPECT_THAT(properties.getListOfNumericalProperties(), ElementsAre(properties.getProperty("#z")));
}

TEST(EntityProperties, AChangeMarksOnlyTheSetThatHoldsTheProperty)
{
    EntityProperties original;
    defineEveryType(original);
    // Copying and then moving checks that the properties end up reporting to the set that now
    // holds them. If one still reported to the set it came from, the change below would mark the
    // wrong one or none.
    EntityProperties copy = original;
    EntityProperties moved = std::move(copy);

    // Three steps that must leave no mark: setting the value that is already there, changing only
    // a flag, and choosing "C", which is not among the options A, B and "More..." and is therefore
    // refused with false.
    moved.require<EntityPropertiesDouble>("Max. Size").setValue(0.1).setReadOnly(true);
    EXPECT_FALSE(moved.require<EntityPropertiesSelection>("Mode").setValue("C"));
    EXPECT_FALSE(moved.anyPropertyNeedsUpdate());

    moved.require<EntityPropertiesDouble>("Max. Size").setValue(0.2);
    EXPECT_TRUE(moved.anyPropertyNeedsUpdate());
    EXPECT_THAT(moved.getListOfPropertiesWhichNeedUpdate(), ElementsAre(moved.getProperty("Max. Size")));
    EXPECT_FALSE(original.anyPropertyNeedsUpdate());
}

TEST(EntityProperties, EveryTypeAndEveryBitOfADoubleSurviveTheDatabase)
{
    bv::test::TestProject project;
    const auto entity = project.create<EntityContainer>("Holder");
    defineEveryType(entity->getProperties());
    // Both the group and the name contain a slash, so the key "Outer/Inner/In/Out" cannot be split
    // into group and name by its slashes alone. The group has to be stored with the property for
    // the lookup below to succeed.
    PropertyDefiner(entity->getProperties(), "Outer/Inner").addBool("In/Out", true);
    std::vector<double> values{-0.0, 1.0, INFINITY, NAN};
    // Adds 996 random 64-bit patterns to the four special values. Taken as doubles they cover very
    // small and very large magnitudes alike. The fixed seed gives the same values on each run, so
    // a failing index can be reproduced.
    for (std::mt19937_64 random(1); values.size() < 1000;)
        values.push_back(std::bit_cast<double>(random()));
    for (size_t index = 0; index < values.size(); ++index)
        PropertyDefiner(entity->getProperties(), "Random").addDouble("#" + std::to_string(index), values[index]);

    // The capture starts before the entity is stored, so a message from writing fails the test
    // just as one from reading does.
    bv::test::LogCapture log;
    const auto reloaded = project.storeAndReload(*entity);
    EXPECT_TRUE(log.isEmpty());
    // Loading must not count as a change; otherwise an entity that was merely opened would be due
    // for saving again.
    EXPECT_FALSE(reloaded->getModified());
    EXPECT_EQ(reloaded->getProperties().createJSON(nullptr, false), entity->getProperties().createJSON(nullptr, false));
    EXPECT_TRUE(PropertyHelper::getBoolPropertyValue(reloaded.get(), "In/Out", "Outer/Inner"));
    EXPECT_TRUE(reloaded->getProperties().require<EntityPropertiesDouble>("Gap").isMinExcluded());
    EXPECT_FALSE(reloaded->getProperties().require<EntityPropertiesDouble>("Max. Size").isMinExcluded());
    // A reference that points to nothing must come back as invalidUID and not as 0 or some other
    // number.
    EXPECT_EQ(PropertyHelper::getEntityListPropertyValueID(reloaded.get(), "Script"), bv::invalidUID);
    for (size_t index = 0; index < values.size(); ++index) {
        const double value = PropertyHelper::getDoublePropertyValue(reloaded.get(), "#" + std::to_string(index));
        // The bits are compared because == would not do: NaN differs from itself, and -0.0 equals
        // 0.0 although the sign bit was lost.
        EXPECT_EQ(std::bit_cast<uint64_t>(value), std::bit_cast<uint64_t>(values[index])) << index;
    }
}

TEST(EntityProperties, ReadsTheStoredFormAndLosesOnlyWhatItCannotRead)
{
    // The messages are expected in the order of the entries: the integer that is too large, the
    // entry that is a plain 1 and no object, the unknown type "tensor", and the number 5 among the
    // prefix options. The first three entries are lost as a whole, whereas the list loses only its
    // invalid option.
    bv::test::LogCapture log;
    EntityProperties properties;
    properties.buildFromJSON(
        R"({"G/n": {"Type": "integer", "Value": 4294967297}, "G/bad": 1, "G/new": {"Type": "tensor"},
        "G/s": {"Type": "selection", "Group": "G", "Protected": false, "Options": ["A", {"V": "B", "T": "Action"}], "Value": "A"},
        "G/l": {"Type": "extendedentityList", "Group": "G", "ContainerName": "F", "ContainerID": 18446744073709551615,
                "ValueName": "F/E", "ValueID": -2, "PrefixOptions": ["P", 5]}})",
        nullptr);

    // 4294967297 is no 32-bit integer: it once became 1, its low bits.
    EXPECT_THAT(log.takeTexts(),
                ElementsAre("The value of \"n\" must be a whole number from -2147483648 to 2147483647; 4294967297 is "
                            "not one.",
                            "Unsupported type", "Unknown property type \"tensor\"",
                            "Invalid prefix option format in JSON"));
    EXPECT_FALSE(properties.propertyExists("n", "G"));
    // An ID may be stored unsigned or signed. 18446744073709551615 is the largest 64-bit number
    // and equals invalidUID; -2 wraps to the number just below that, hence invalidUID - 1.
    EXPECT_EQ(properties.require<EntityPropertiesEntityList>("l").getEntityContainerID(), bv::invalidUID);
    EXPECT_EQ(properties.require<EntityPropertiesEntityList>("l").getValueID(), bv::invalidUID - 1);
    // The record for "s" named only a few members. The others are filled with defaults when it is
    // written again, and the option "A", given as a bare text, takes the full form with type
    // "Value", while "B" keeps its "Action".
    EXPECT_EQ(bv::json::toJson(bv::json::getObject(properties.createJsonDocument(nullptr, false), "G/s")),
              R"({"Type":"selection","MultipleValues":false,"ReadOnly":false,"Protected":false,"Visible":true,)"
              R"("ErrorState":false,"Group":"G","ToolTip":"","GroupChanges":false,"Value":"A",)"
              R"("Options":[{"V":"A","T":"Value"},{"V":"B","T":"Action"}],"AllowCustom":false})");
}

/// The stored form of every type with one member replaced, as a script or another client may write it.
bv::JsonDocument storedWith(const char* key, const char* member, const char* typed)
{
    // The key is a single member name, slash included, and not a path. Key and member have to be
    // among those that defineEveryType leads to, such as "Numbers/Count" with "MinValue", because
    // the existing member is overwritten.
    EntityProperties written;
    defineEveryType(written);
    bv::JsonDocument document = written.createJsonDocument(nullptr, false);
    bv::JsonDocument value;
    value.parse(typed);
    // The parsed value lives in a document that ends with this function, so it is copied deeply
    // into the memory of the document that is returned.
    document[key][member].CopyFrom(value, document.GetAllocator());
    return document;
}

/// The grid that the client sends back, with the "Value" (or "Current") of one entry replaced.
bv::JsonDocument gridWith(const char* name, const char* member, const char* typed)
{
    EntityProperties properties;
    defineEveryType(properties);
    bv::PropertyGridCfg grid;
    properties.addToConfiguration(nullptr, false, grid);
    // The replacement is made in the JSON because the typed grid entries would not accept a value
    // of the wrong kind, which is just what the refusals need.
    bv::JsonDocument document = bv::JsonDocument::of(grid);
    bv::JsonDocument value;
    value.parse(typed);
    // A group holds its entries and further groups, so the search calls itself; it is a
    // std::function because a lambda held by auto cannot name itself in its own initializer. It
    // returns true at the first match, which ends the search in that branch.
    const std::function<bool(bv::JsonValue&)> replace = [&](bv::JsonValue& group) {
        for (bv::JsonValue& entry : group["Properties"].GetArray()) {
            if (std::string_view(entry["Name"].GetString()) == name) {
                entry[member].CopyFrom(value, document.GetAllocator());
                return true;
            }
        }
        for (bv::JsonValue& child : group["ChildGroups"].GetArray()) {
            if (replace(child))
                return true;
        }
        return false;
    };
    // The outcome is not checked and the remaining top-level groups are still searched after a
    // match. With the names of defineEveryType this changes one entry, as none occurs twice.
    for (bv::JsonValue& group : document["Groups"].GetArray())
        replace(group);
    return document;
}

TEST(EntityProperties, AValueIsReadWholeOrRefusedByItsPropertysNameFromTheDatabaseAndFromTheGrid)
{
    // What reaches the entity, for a value as a script or another client writes it; empty when it is refused.
    struct Case {
        // The full key selects the stored record, and the part before its slash gives the group to
        // look in. For the grid cases further down, the key serves the trace text only and the
        // entry is found by name.
        const char* key;
        const char* name;
        const char* member;
        // This is raw JSON text, so the quotes matter: 5 is a number, while \"5\" is a text and
        // must not pass for one.
        const char* typed;
        std::optional<std::string> read;
    };
    const auto integer = [](const EntityProperties& properties) {
        return std::to_string(properties.require<EntityPropertiesInteger>("Count").getValue());
    };
    // The value is written as JSON to compare it as text, which shows a double as such: a stored 5
    // is read as 5.0.
    const auto number = [](const EntityProperties& properties) {
        return bv::json::toJson(
            bv::JsonDocument::of(properties.require<EntityPropertiesDouble>("Max. Size").getValue()));
    };
    // A whole number is judged by its value, not its spelling: 1e0 and 3.0 are accepted, 0.5 is
    // not. 2147483648 and -2147483649 lie just one beyond the 32-bit limits. An unreadable limit
    // costs the whole property, not only the limit. Raising "MinValue" to -1 leaves the value -3
    // as it is, since reading does not apply the range. Colour parts are stored as fractions, so 2
    // is refused.
    const Case cases[] = {
        {"Numbers/Count", "Count", "Value", "7", "7"},
        {"Numbers/Count", "Count", "Value", "-5", "-5"},
        {"Numbers/Count", "Count", "Value", "1e0", "1"},
        {"Numbers/Count", "Count", "Value", "3.0", "3"},
        {"Numbers/Count", "Count", "Value", "0.5", std::nullopt},
        {"Numbers/Count", "Count", "Value", "2147483648", std::nullopt},
        {"Numbers/Count", "Count", "Value", "-2147483649", std::nullopt},
        {"Numbers/Count", "Count", "Value", "1e300", std::nullopt},
        {"Numbers/Count", "Count", "Value", "\"5\"", std::nullopt},
        {"Numbers/Count", "Count", "Value", "true", std::nullopt},
        {"Numbers/Count", "Count", "Value", "null", std::nullopt},
        {"Numbers/Count", "Count", "MinValue", "-1e0", "-3"},
        {"Numbers/Count", "Count", "MaxValue", "4294967297", std::nullopt},
        {"Numbers/Count", "Count", "MinValue", "-0.5", std::nullopt},
        {"Numbers/Max. Size", "Max. Size", "Value", "5", "5.0"},
        {"Numbers/Max. Size", "Max. Size", "Value", "0.5", "0.5"},
        {"Numbers/Max. Size", "Max. Size", "Value", "\"0.5\"", std::nullopt},
        {"Numbers/Max. Size", "Max. Size", "Value", "false", std::nullopt},
        {"Numbers/On", "On", "Value", "1", std::nullopt},
        {"Numbers/On", "On", "Value", "\"true\"", std::nullopt},
        {"Others/Note", "Note", "Value", "5", std::nullopt},
        {"Others/Mode", "Mode", "Value", "1", std::nullopt},
        {"Others/Project", "Project", "Value", "[]", std::nullopt},
        {"Others/Colour", "Colour", "ValueR", "\"1\"", std::nullopt},
        {"Others/Colour", "Colour", "ValueG", "2", std::nullopt},
        {"Others/Material", "Material", "ValueName", "2", std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.key) + "." + test.member + " = " + test.typed);
        bv::test::LogCapture log;
        EntityProperties stored;
        stored.buildFromJSON(storedWith(test.key, test.member, test.typed).getConstObject(), nullptr);
        // Cuts the key at its first slash, for example "Numbers/Max. Size" into "Numbers", so the
        // check below looks in the group where the property would be.
        const std::string group = std::string(test.key).substr(0, std::string(test.key).find('/'));
        if (!test.read) {
            // In stored data, a refusal drops the property and logs its quoted name. Reading goes
            // on without an exception, in contrast to the grid below.
            EXPECT_FALSE(stored.propertyExists(test.name, group));
            EXPECT_THAT(log.takeTexts(), testing::Contains(testing::HasSubstr('"' + std::string(test.name) + '"')));
        } else if (test.name == std::string("Count")) {
            // Accepted cases exist only for "Count" and "Max. Size"; anything not called "Count"
            // is read as the latter. An accepted case for another property needs a branch of its
            // own here.
            EXPECT_EQ(integer(stored), *test.read);
        } else {
            EXPECT_EQ(number(stored), *test.read);
        }
    }

    // The grid of an edit: a refusal names the property, and nothing is read in its place.
    const Case edits[] = {
        {"Numbers/Count", "Count", "Value", "1e3", "1000"},
        {"Numbers/Count", "Count", "Value", "0.5", std::nullopt},
        {"Numbers/Count", "Count", "Value", "4294967297", std::nullopt},
        {"Numbers/Count", "Count", "Value", "\" 5 \"", std::nullopt},
        {"Numbers/Max. Size", "Max. Size", "Value", "2", "2.0"},
        {"Numbers/Max. Size", "Max. Size", "Value", "\"1,5\"", std::nullopt},
        {"Numbers/On", "On", "Value", "0", std::nullopt},
        {"Others/Note", "Note", "Value", "1.5", std::nullopt},
        {"Others/Mode", "Mode", "Current", "null", std::nullopt},
        {"Others/Colour", "Colour", "Value", R"({"r": 255, "g": 0, "b": 128.5, "a": 255})", std::nullopt},
        {"Others/Colour", "Colour", "Value", R"({"r": 256, "g": 0, "b": 0, "a": 255})", std::nullopt},
    };
    // The accepted 1e3 becomes 1000 although the range of "Count" ends at 9. Reading a grid checks
    // the kind of a value and whether it fits its type, while the range is checked by
    // setValueInRange.
    for (const Case& test : edits) {
        SCOPED_TRACE(std::string(test.key) + "." + test.member + " = " + test.typed);
        const bv::JsonDocument sent = gridWith(test.name, test.member, test.typed);
        bv::PropertyGridCfg grid;
        if (!test.read) {
            // A grid is refused while its JSON is being read, before any property set is built
            // from it. The exception has to carry the property's quoted name, so the user can be
            // told which entry was meant.
            EXPECT_THAT(
                [&] { grid.setFromJsonObject(sent.getConstObject()); },
                ThrowsMessage<bv::json::UnreadableValue>(testing::HasSubstr('"' + std::string(test.name) + '"')));
            continue;
        }
        grid.setFromJsonObject(sent.getConstObject());
        EntityProperties edited;
        edited.buildFromConfiguration(grid, nullptr);
        EXPECT_EQ(test.name == std::string("Count") ? integer(edited) : number(edited), *test.read);
    }
}

TEST(EntityProperties, AValueFromAScriptOrAUserIsRefusedByNameOutsideItsRangeAndChangesNothing)
{
    EntityProperties properties;
    defineEveryType(properties);
    // The reference stays in use for all rows, so each row starts by setting a known value.
    auto& count = properties.require<EntityPropertiesInteger>("Count");
    const std::pair<int32_t, const char*> counts[] = {
        {-5, nullptr},
        {9, nullptr},
        {-6, "-6 lies outside the range of \"Count\", -5 to 9."},
        {10, "10 lies outside the range of \"Count\", -5 to 9."},
        {INT32_MIN, "-2147483648 lies outside the range of \"Count\", -5 to 9."}};
    for (const auto& [value, refusal] : counts) {
        SCOPED_TRACE(value);
        // 0 lies inside the range and differs from every number in the table, so the check after a
        // refusal would reveal a value that was stored before the range was tested.
        count.setValue(0);
        if (refusal) {
            EXPECT_THAT([&] { count.setValueInRange(value); }, ThrowsMessage<std::runtime_error>(StrEq(refusal)));
            EXPECT_EQ(count.getValue(), 0);
        } else {
            // Both limits, -5 and 9, belong to the range. The setter returns the property, which
            // lets the new value be read in the same expression.
            EXPECT_EQ(count.setValueInRange(value).getValue(), value);
        }
    }

    auto& size = properties.require<EntityPropertiesDouble>("Max. Size");
    // The limits are allowed here too. The next double above 7.5 is already refused, and the
    // message prints enough digits, 7.500000000000001, to tell it from the limit. Infinity and NaN
    // get a message of their own, since a range says nothing useful about them.
    const std::pair<double, const char*> sizes[] = {
        {-1.0, nullptr},
        {7.5, nullptr},
        {std::nextafter(7.5, 8.0), "7.500000000000001 lies outside the range of \"Max. Size\", -1 to 7.5."},
        {-HUGE_VAL, "The value of \"Max. Size\" is not a finite number."},
        {std::nan(""), "The value of \"Max. Size\" is not a finite number."}};
    for (const auto& [value, refusal] : sizes) {
        SCOPED_TRACE(value);
        size.setValue(0.25);
        // Setting 0.25 may itself leave a mark, so marks are cleared before the attempt. The check
        // below then shows that a refused value leaves neither a new value nor a mark.
        properties.forceResetUpdateForAllProperties();
        if (refusal) {
            EXPECT_THAT([&] { size.setValueInRange(value); }, ThrowsMessage<std::runtime_error>(StrEq(refusal)));
            EXPECT_EQ(size.getValue(), 0.25);
            EXPECT_FALSE(properties.anyPropertyNeedsUpdate());
        } else {
            EXPECT_EQ(size.setValueInRange(value).getValue(), value);
        }
    }

    // A range that excludes its least value, as a length excludes 0.
    auto& gap = properties.require<EntityPropertiesDouble>("Gap");
    // 5e-324 is the smallest positive double, so nothing lies between it and the excluded 0. -0.0
    // compares equal to 0.0 and is refused like it, though the message keeps its sign. As no upper
    // limit was set, the messages name only the lower one.
    const std::pair<double, const char*> gaps[] = {{5e-324, nullptr},
                                                   {1e300, nullptr},
                                                   {0.0, "0 lies outside the range of \"Gap\", above 0."},
                                                   {-0.0, "-0 lies outside the range of \"Gap\", above 0."},
                                                   {-1.0, "-1 lies outside the range of \"Gap\", above 0."}};
    for (const auto& [value, refusal] : gaps) {
        SCOPED_TRACE(value);
        gap.setValue(0.5);
        if (refusal) {
            EXPECT_THAT([&] { gap.setValueInRange(value); }, ThrowsMessage<std::runtime_error>(StrEq(refusal)));
            EXPECT_EQ(gap.getValue(), 0.5);
        } else {
            EXPECT_EQ(gap.setValueInRange(value).getValue(), value);
        }
    }
}

TEST(EntityProperties, TheGridCarriesEveryTypeAndAnEditMarksOnlyItsProperty)
{
    EntityProperties properties;
    defineEveryType(properties);
    const bv::PropertyGridCfg grid = showInGrid(properties);
    // The flag for the excluded limit must reach the client, or a grid would let a user enter a 0
    // that the entity then refuses.
    EXPECT_TRUE(gridEntry<bv::PropertyDouble>(grid, "Numbers/Gap").isMinExcluded());
    EXPECT_FALSE(gridEntry<bv::PropertyDouble>(grid, "Numbers/Max. Size").isMinExcluded());
    // Adds two entries that the property set did not send: a path, for which no entity property
    // exists, and a double in a nested group. Building a set from the grid logs and skips the
    // first and accepts the second.
    grid.findGroup("Numbers")->addProperty<bv::PropertyPath>("File", "a.txt", bv::PathBrowseMode::ReadFile);
    grid.findGroup("Numbers")->addChildGroup("Deep")->addProperty<bv::PropertyDouble>("Depth", 2.0);

    bv::test::LogCapture log;
    EntityProperties rebuilt;
    rebuilt.buildFromConfiguration(grid, nullptr);
    EXPECT_THAT(log.takeTexts(), ElementsAre("Unknown type \"FilePath\""));
    // The nested group arrives under the joined name "Numbers/Deep". Removing its one property
    // again leaves a set that must match the original to the letter.
    EXPECT_TRUE(rebuilt.deleteProperty("Depth", "Numbers/Deep"));
    EXPECT_EQ(rebuilt.createJSON(nullptr, false), properties.createJSON(nullptr, false));

    // The applied grid now lacks "Project" and still carries the added "File" and "Depth". None of
    // these may mark anything: the one mark belongs to "Max. Size", whose value changed from 0.1
    // to 3.0.
    grid.findGroup("Others")->removeProperty("Project");
    gridEntry<bv::PropertyDouble>(grid, "Numbers/Max. Size").setValue(3.0);
    applyGrid(grid, properties);
    EXPECT_THAT(properties.getListOfPropertiesWhichNeedUpdate(), ElementsAre(properties.getProperty("Max. Size")));
    EXPECT_EQ(properties.require<EntityPropertiesDouble>("Max. Size").getValue(), 3.0);

    // Once the current choice of "Mode" counts as an action, the two modes part the grid:
    // ActionsOnly reads that entry alone, ValuesOnly leaves it out. Each build also discards what
    // the set held before, or the full contents from above would still be listed.
    gridEntry<bv::PropertyStringList>(grid, "Others/Mode").setCurrentValueHandlingType(Handling::Action);
    rebuilt.buildFromConfiguration(grid, nullptr, GridMode::ActionsOnly);
    EXPECT_THAT(getStoredKeys(rebuilt), ElementsAre("Others/Mode"));
    rebuilt.buildFromConfiguration(grid, nullptr, GridMode::ValuesOnly);
    EXPECT_TRUE(rebuilt.propertyExists("Count") && !rebuilt.propertyExists("Mode"));
}

TEST(EntityProperties, EditingAMultipleSelectionLeavesDifferingValuesAlone)
{
    EntityProperties first;
    defineEveryType(first);
    // The second set differs from the first in five ways: two values, one list of options, one
    // read-only flag and one property that is missing. Each way is treated differently when the
    // sets are combined.
    EntityProperties second = first;
    second.require<EntityPropertiesProjectList>("Project").setValue("Second");
    second.require<EntityPropertiesInteger>("Count").setValue(8);
    second.require<EntityPropertiesSelection>("Mode").addOption("C");
    second.require("Colour").setReadOnly(true);
    second.deleteProperty("On");

    EntityProperties combined = first;
    // Narrows the combined set to what both have in common. "On" goes because the second lacks it,
    // "Mode" because the options differ. "Colour" stays but becomes read-only, as one of the two
    // is.
    second.checkMatchingProperties(combined);
    EXPECT_FALSE(combined.propertyExists("Mode") || combined.propertyExists("On"));
    EXPECT_TRUE(combined.require("Colour").getReadOnly());

    const bv::PropertyGridCfg grid = showInGrid(combined);
    // Only these two entries are edited. "Project" and "Count" differ between the sets and are
    // sent back untouched.
    gridEntry<bv::PropertyDouble>(grid, "Numbers/Max. Size").setValue(3.0);
    gridEntry<bv::PropertyColor>(grid, "Others/Colour").setValue({9, 9, 9});
    // Of the grid, the second set takes over the 3.0 alone. Its own "Second" and 8 remain, since
    // no common value was entered for them, and the colour {9, 9, 9} is ignored because that
    // property is read-only.
    applyGrid(grid, second);
    EXPECT_EQ(second.require<EntityPropertiesDouble>("Max. Size").getValue(), 3.0);
    EXPECT_EQ(second.require<EntityPropertiesProjectList>("Project").getValue(), "Second");
    EXPECT_EQ(second.require<EntityPropertiesInteger>("Count").getValue(), 8);
    EXPECT_EQ(second.require<EntityPropertiesColor>("Colour").getValue(), bv::Color(255, 0, 128));
}

TEST(EntityProperties, AllColourLevelsSurviveTheGridUnmarked)
{
    EntityContainer entity;
    PropertyDefiner(entity.getProperties(), "G").addColor("Colour", {0, 0, 0});
    // Red rises while green falls, so the 256 steps take both through all their levels. ASSERT is
    // used so that a fault ends the test at the first level it affects instead of repeating for
    // the rest.
    for (int level = 0; level <= 255; ++level) {
        const bv::Color colour(level, 255 - level, 0);
        PropertyHelper::setColourPropertyValue(colour, &entity, "Colour");
        entity.getProperties().forceResetUpdateForAllProperties();
        // The property keeps fractions and the grid whole levels. Level 128, for example, is kept
        // as 128 / 255.0, must arrive in the grid as 128, and must turn back into the very same
        // fraction. If it came back even slightly different, the property would count as changed
        // after an edit that touched nothing.
        ASSERT_EQ(PropertyHelper::getColourProperty(&entity, "Colour")->getColorR(), level / 255.0);

        const bv::PropertyGridCfg grid = showInGrid(entity.getProperties());
        ASSERT_EQ(gridEntry<bv::PropertyColor>(grid, "G/Colour").getValue(), colour);
        applyGrid(grid, entity.getProperties());
        ASSERT_FALSE(entity.getProperties().anyPropertyNeedsUpdate()) << level;
    }
}

TEST(PropertyHelper, NamesWhatItCannotReach)
{
    EntityContainer entity;
    defineEveryType(entity.getProperties());
    // "On" exists, but in "Numbers", so a lookup with group "Others" fails. The messages are
    // compared in full; where the caller gave no group, as in the next check, the message shows an
    // empty one.
    EXPECT_THAT([&] { PropertyHelper::getBoolPropertyValue(&entity, "On", "Others"); },
                ThrowsMessage<bv::ObjectNotFoundException>(
                    StrEq(R"(Failed to access property { "Name": "On", "Group": "Others"})")));
    EXPECT_THAT([&] { PropertyHelper::setIntegerPropertyValue(1, &entity, "On"); },
                ThrowsMessage<bv::InvalidTypeException>(StrEq(R"(Proprety cast failed { "Name": "On", "Group": ""})")));
    // Choosing an option that does not exist throws here, whereas the property's own setValue
    // returns false, as an earlier test shows. In both cases the former choice, here "B", remains.
    EXPECT_THROW(PropertyHelper::setSelectionPropertyValue("C", &entity, "Mode"), std::runtime_error);
    EXPECT_EQ(PropertyHelper::getSelectionPropertyValue(&entity, "Mode"), "B");
    // This helper takes the plain name and does not split a full key, unlike getProperty, which
    // accepts "B/x" in the first test.
    EXPECT_TRUE(PropertyHelper::hasProperty(&entity, "On") && !PropertyHelper::hasProperty(&entity, "Numbers/On"));

    // The overload for a list replaces the options themselves. The former choice "B" is not among
    // the new ones, so the first of them, "C", becomes the value.
    PropertyHelper::setSelectionPropertyValue(std::list<std::string>{"C", "D"}, &entity, "Mode");
    EXPECT_EQ(PropertyHelper::getSelectionPropertyValue(&entity, "Mode"), "C");
}

// Provides a small tree and an empty property set for the tests on entity lists. Below the root
// with ID 1 lies "F" (2), which holds "F/Sub" (3) and "F/Leaf" (5); "F/Sub" holds "F/Sub/Deep"
// (4). The tests give these numbers literally.
class EntityListProperty : public testing::Test {
protected:
    template <typename Entity = EntityContainer>
    static Entity& addEntity(EntityContainer& parent, bv::UID id, const std::string& name)
    {
        // The parent takes over the entity, so the returned reference is valid only as long as the
        // entity stays in the tree. The name is set as a full path by the caller; it is not put
        // together from the parent's name.
        Entity& entity = parent.adoptChild(std::make_unique<Entity>(id));
        entity.setName(name);
        return entity;
    }

    // Returns the texts that a list in group "G" offers, in order. Showing the grid with a root
    // also repairs the list's references, and some tests call this for that effect and ignore the
    // result.
    std::vector<std::string> getOffered(const std::string& name)
    {
        const bv::PropertyGridCfg grid = showInGrid(properties, &root);
        std::vector<std::string> texts;
        for (const auto& option : gridEntry<bv::PropertyStringList>(grid, "G/" + name).getOptions())
            texts.push_back(option.first);
        return texts;
    }

    // The members depend on their order of declaration: each entity is added to a parent that has
    // to exist already, and the definer at the end works on the set declared just before it.
    EntityContainer root{1};
    EntityContainer& folder = addEntity(root, 2, "F");
    EntityContainer& subFolder = addEntity(folder, 3, "F/Sub");
    EntityFacetData& deep = addEntity<EntityFacetData>(subFolder, 4, "F/Sub/Deep");
    EntityFacetData& leaf = addEntity<EntityFacetData>(folder, 5, "F/Leaf");
    EntityProperties properties;
    PropertyDefiner group{properties, "G"};
};

TEST_F(EntityListProperty, OffersWhatItsSettingsAdmit)
{
    // The four lists differ in how their container can be found: "Plain" by name only, "Filtered"
    // by ID only, "Lost" by neither, and "Framed" by both.
    group.addEntityList("Plain", "F", bv::invalidUID);
    group.addEntityList("Filtered", "", 2).setFilter("EntityFacetData").setRecursive(true).setIncludeRoot(true);
    group.addEntityList("Lost", "Gone", 99, "", 0);
    group.addExtendedEntityList("Framed", "F", 2).addPrefixOption("<").addPrefixOption("<").addSuffixOption(">");

    EXPECT_THAT(getOffered("Plain"), ElementsAre("F/Sub", "F/Leaf"));
    // The filter admits only the two facet entities. "F/Sub" is left out itself but still
    // searched, which yields "F/Sub/Deep", and "F" appears despite the filter because the root was
    // asked for.
    EXPECT_THAT(getOffered("Filtered"), ElementsAre("F", "F/Sub/Deep", "F/Leaf"));
    EXPECT_THAT(getOffered("Lost"), ElementsAre());
    // The prefix "<" was added twice and is offered once. The fixed entries stand before and after
    // the entities.
    EXPECT_THAT(getOffered("Framed"), ElementsAre("<", "F/Sub", "F/Leaf", ">"));
    // Showing the list has filled in the ID 2 that was found through the name "F". The value
    // remains invalidUID, since offering entities does not choose one.
    EXPECT_EQ(properties.require<EntityPropertiesEntityList>("Plain").getEntityContainerID(), 2u);
    EXPECT_EQ(properties.require<EntityPropertiesEntityList>("Plain").getValueID(), bv::invalidUID);
}

TEST_F(EntityListProperty, RepairsItsReferenceByIDAndThenByName)
{
    const EntityPropertiesEntityList& list = group.addEntityList("L", "F", 2, "F/Leaf", 5);
    // The entity keeps ID 5 under its new name. The ID is tried first, so the stored name is
    // corrected, and this correction counts as a change that has to be saved.
    leaf.setName("F/Renamed");
    getOffered("L");
    EXPECT_EQ(list.getValueName(), "F/Renamed");
    EXPECT_TRUE(properties.anyPropertyNeedsUpdate());

    // From here on, the fixture's leaf refers to an object that is gone and must not be used. With
    // neither ID 5 nor the name to be found, the reference stays as it was instead of being
    // cleared, so it can still be repaired later.
    delete &leaf;
    getOffered("L");
    EXPECT_EQ(list.getValueID(), 5u);

    // A new entity bears the stored name under another ID. As ID 5 is still missing, the name
    // decides and the reference moves to 6.
    addEntity(folder, 6, "F/Renamed");
    getOffered("L");
    EXPECT_EQ(list.getValueID(), 6u);
}

TEST_F(EntityListProperty, APickedNameDecides)
{
    auto& list = group.addExtendedEntityList("L", "F", 2, "F/Leaf", 5).addPrefixOption("None");
    // The first choice is an entity and the second a fixed prefix entry. The grid gets only the
    // chosen text, so the ID has to be found anew: 3 for "F/Sub", and invalidUID for "None", which
    // stands for no entity. If the old ID won, as it does in a repair, the choice would be undone.
    for (const auto& [name, id] : {std::pair<std::string, bv::UID>{"F/Sub", 3}, {"None", bv::invalidUID}}) {
        const bv::PropertyGridCfg grid = showInGrid(properties, &root);
        gridEntry<bv::PropertyStringList>(grid, "G/L").setCurrent(name);
        applyGrid(grid, properties, &root);
        EXPECT_EQ(std::pair(list.getValueName(), list.getValueID()), std::pair(name, id));
    }

    // The source may also be a plain selection with the same key, which has a text but no ID. The
    // text is looked up in the tree, and not only among the offered entries: "F/Sub/Deep" is no
    // direct child of "F", and this list does not search deeper.
    EntityProperties choice;
    PropertyDefiner(choice, "G").addSelection("L", {"F/Sub/Deep"}, "F/Sub/Deep");
    properties.readFromProperties(choice, &root);
    EXPECT_EQ(list.getValueID(), deep.getEntityID());
}

TEST_F(EntityListProperty, EachTypeWritesTheFormItAlwaysWrote)
{
    // Written by the member-by-member writers, before the types named their members in tables.
    const std::string stored =
        R"({"Numbers/Max. Size":{"Type":"double","MultipleValues":false,"ReadOnly":false,"Protected":true,)"
        R"("Visible":true,"ErrorState":false,"Group":"Numbers","ToolTip":"Tip","GroupChanges":false,"Value":0.1,)"
        R"("AllowCustom":true,"MinValue":-1.0,"MaxValue":7.5,"Suffix":" mm","Decimals":4},)"
        R"("Numbers/Gap":{"Type":"double","MultipleValues":false,"ReadOnly":false,"Protected":true,)"
        R"("Visible":true,"ErrorState":false,"Group":"Numbers","ToolTip":"","GroupChanges":false,"Value":0.5,)"
        R"("AllowCustom":true,"MinValue":0.0,"MaxValue":1.7976931348623157e308,"Suffix":"","Decimals":2,)"
        R"("MinExcluded":true},"Numbers/Count":{"Type":"integer","MultipleValues":false,"ReadOnly":false,)"
        R"("Protected":false,"Visible":true,"ErrorState":false,"Group":"Numbers","ToolTip":"",)"
        R"("GroupChanges":true,"Value":-3,"AllowCustom":false,"MinValue":-5,"MaxValue":9,"Suffix":""},)"
        R"("Numbers/On":{"Type":"boolean","MultipleValues":false,"ReadOnly":false,"Protected":true,)"
        R"("Visible":false,"ErrorState":true,"Group":"Numbers","ToolTip":"","GroupChanges":false,"Value":true},)"
        R"("Others/Note":{"Type":"string","MultipleValues":false,"ReadOnly":true,"Protected":true,)"
        R"("Visible":true,"ErrorState":false,"Group":"Others","ToolTip":"","GroupChanges":false,"Value":"φ\n",)"
        R"("IsMultiline":true,"PlaceholderText":"Empty"},"Others/Mode":{"Type":"selection",)"
        R"("MultipleValues":true,"ReadOnly":false,"Protected":true,"Visible":true,"ErrorState":false,)"
        R"("Group":"Others","ToolTip":"","GroupChanges":false,"Value":"B","Options":[{"V":"A","T":"Value"},)"
        R"({"V":"B","T":"Value"},{"V":"More...","T":"Action"}],"AllowCustom":false},)"
        R"("Others/Colour":{"Type":"color","MultipleValues":false,"ReadOnly":false,"Protected":true,)"
        R"("Visible":true,"ErrorState":false,"Group":"Others","ToolTip":"","GroupChanges":false,"ValueR":1.0,)"
        R"("ValueG":0.0,"ValueB":0.5019607843137255},"Others/Fill":{"Type":"guipainter","MultipleValues":false,)"
        R"("ReadOnly":false,"Protected":true,"Visible":true,"ErrorState":false,"Group":"Others","ToolTip":"",)"
        R"("GroupChanges":false,"Value":{"P2Type":"BV_P2DFill","Color":{"r":1,"g":2,"b":3,"a":255}},)"
        R"("Filter":{"Painters":["Fill"],"References":["Plot Curve"]}},"Others/Project":{"Type":"projectlist",)"
        R"("MultipleValues":false,"ReadOnly":false,"Protected":true,"Visible":true,"ErrorState":false,)"
        R"("Group":"Others","ToolTip":"","GroupChanges":false,"Value":"First"},)"
        R"("Others/Material":{"Type":"entitylist","MultipleValues":false,"ReadOnly":false,"Protected":true,)"
        R"("Visible":true,"ErrorState":false,"Group":"Others","ToolTip":"","GroupChanges":false,)"
        R"("ContainerName":"F","ContainerID":2,"ValueName":"","ValueID":-1,"Filter":"EntityContainer",)"
        R"("IncludeRoot":false,"Recursive":true,"Options":["F/Sub"]},)"
        R"("Others/Script":{"Type":"extendedentityList","MultipleValues":false,"ReadOnly":false,)"
        R"("Protected":true,"Visible":true,"ErrorState":false,"Group":"Others","ToolTip":"",)"
        R"("GroupChanges":false,"ContainerName":"Scripts","ContainerID":-1,"ValueName":"","ValueID":-1,)"
        R"("Filter":"","IncludeRoot":false,"Recursive":false,"Options":[],"PrefixOptions":[{"V":"<Load>",)"
        R"("T":"Action"}],"SuffixOptions":[{"V":"None","T":"Value"}]},"G/Framed":{"Type":"extendedentityList",)"
        R"("MultipleValues":false,"ReadOnly":false,"Protected":true,"Visible":true,"ErrorState":false,)"
        R"("Group":"G","ToolTip":"","GroupChanges":false,"ContainerName":"F","ContainerID":2,)"
        R"("ValueName":"F/Leaf","ValueID":5,"Filter":"","IncludeRoot":false,"Recursive":false,)"
        R"("Options":["F/Sub","F/Leaf"],"PrefixOptions":[{"V":"<","T":"Value"}],"SuffixOptions":[{"V":">",)"
        R"("T":"Value"}]}})";
    defineEveryType(properties);
    // Adds the one list whose reference is complete, with container and value both found in the
    // tree. The settings that follow give "Mode" and "Fill" contents that defineEveryType leaves
    // at their defaults.
    group.addExtendedEntityList("Framed", "F", 2, "F/Leaf", 5).addPrefixOption("<").addSuffixOption(">");
    properties.require<EntityPropertiesSelection>("Mode").setHasMultipleValues(true);
    bv::Painter2DDialogFilter filter;
    filter.setPainterTypes(bv::Painter2DDialogFilter::Fill);
    filter.setStyleReferences({bv::ColorStyleValueEntry::PlotCurve});
    properties.require<EntityPropertiesGuiPainter>("Fill").setFilter(filter);
    // The whole text is compared, so the order of members and the form of numbers count as well.
    // Writing with a root adds the "Options" that each list offers: "F/Sub" for "Material", and an
    // empty list for "Script", whose container does not exist. invalidUID is written as -1.
    EXPECT_EQ(properties.createJSON(&root, false), stored);

    bv::test::LogCapture log;
    EntityProperties reread;
    // Reading the text and writing it again must give the same text. This shows that reading loses
    // no member that writing produces, and that it does so without a message.
    reread.buildFromJSON(stored, &root);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(reread.createJSON(&root, false), stored);
}

} // namespace

namespace {

/// What reading the record told, origin and text, and the form it was stored in again; "dropped" if it was not kept.
std::string readAndTell(const std::string& name, const bv::JsonValue& record, EntityBase* root)
{
    bv::JsonDocument document;
    document.SetObject();
    // Wraps the record in a document with a single member, so each message told and the form
    // stored again belong to this one property.
    bv::json::Writer(document, document.GetAllocator()).add(name, record);
    bv::test::LogCapture log;
    EntityProperties read;
    read.buildFromJSON(document.getConstObject(), root);
    std::string told;
    for (const bv::LogMessage& message : log.getMessages())
        told += message.getFunctionName() + ": " + message.getText() + '\n';
    // Written without a root, so the result contains no "Options" found in the tree, even if the
    // record was read with one.
    const bv::JsonDocument stored = read.createJsonDocument(nullptr, false);
    return told + (bv::json::exists(stored.getConstObject(), name)
                       ? bv::json::toJson(bv::json::getObject(stored.getConstObject(), name))
                       : std::string("dropped"));
}

TEST_F(EntityListProperty, EachTypeTellsWhatItCannotReadAsItAlwaysDid)
{
    defineEveryType(properties);
    const bv::JsonDocument stored = properties.createJsonDocument(nullptr, false);
    std::string told;
    for (const auto& [name, record] : stored.getConstObject()) {
        // The text is built with its length, so it does not depend on a terminating zero.
        const std::string key(name.GetString(), name.GetStringLength());
        // Without a tree, a reference is neither repaired nor offered.
        if (bv::json::exists(record, "ContainerName"))
            told += bv::json::toJson(record) + '\n';
        // The first variant has nothing but the type, which shows how each type reports its
        // missing members. In the expected text, a missing value always ends in "dropped".
        bv::JsonDocument bare;
        bare.SetObject();
        bv::json::Writer(bare, bare.GetAllocator()).add("Type", bv::json::getString(record, "Type"));
        told += key + " {}: " + readAndTell(key, bare, &root) + '\n';
        // Every member of the type's own, but the value, of another kind.
        bv::JsonDocument wrong;
        // The second variant is a deep copy, because its members are overwritten while the stored
        // record has to stay intact.
        wrong.CopyFrom(record, wrong.GetAllocator());
        bool isOwn = false;
        // Relies on the order in which members are written: the shared ones come first and end
        // with "GroupChanges". The flag is tested before it is updated, so that member itself
        // stays as it is. For "Count", this turns "AllowCustom", "MinValue", "MaxValue" and
        // "Suffix" into empty arrays.
        for (auto& member : wrong.GetObject()) {
            const std::string_view memberName(member.name.GetString(), member.name.GetStringLength());
            // Names that begin with "Value" are spared, which includes "ValueR" and "ValueID",
            // because an unreadable value would drop the property and hide how the other members
            // fare. A colour has no further members of its own and therefore comes back unchanged.
            if (isOwn && !memberName.starts_with("Value"))
                member.value.SetArray();
            // The members that every type shares end with this one.
            isOwn = isOwn || memberName == "GroupChanges";
        }
        // Here the property survives and each unreadable member falls back to a default: the
        // limits of "Count" become those of a 32-bit integer, and "Gap" loses its "MinExcluded".
        // An entity list with an unreadable container ends up with ID 1, that of the fixture's
        // root. The "Options" of "Mode" were an array before, so they are emptied without a
        // message.
        told += key + " []: " + readAndTell(key, wrong, &root) + '\n';
    }
    // Told by the member-by-member readers, before the types named their members in tables.
    EXPECT_EQ(
        told,
        R"told(Numbers/Max. Size {}: EntityProperties::buildFromJSON: The value of "Max. Size" must be a number; nothing is not one.
dropped
Numbers/Max. Size []: bv::json::getDouble: JSON object member "MinValue" is not a Double
bv::json::getDouble: JSON object member "MaxValue" is not a Double
bv::json::getBool: JSON object member "AllowCustom" is not a Bool
bv::json::getString: JSON object member "Suffix" is not a String
bv::json::getInt: JSON object member "Decimals" is not a Int
{"Type":"double","MultipleValues":false,"ReadOnly":false,"Protected":true,"Visible":true,"ErrorState":false,"Group":"Numbers","ToolTip":"Tip","GroupChanges":false,"Value":0.1,"AllowCustom":true,"MinValue":-1.7976931348623157e308,"MaxValue":1.7976931348623157e308,"Suffix":"","Decimals":0}
Numbers/Gap {}: EntityProperties::buildFromJSON: The value of "Gap" must be a number; nothing is not one.
dropped
Numbers/Gap []: bv::json::getDouble: JSON object member "MinValue" is not a Double
bv::json::getDouble: JSON object member "MaxValue" is not a Double
bv::json::getBool: JSON object member "AllowCustom" is not a Bool
bv::json::getString: JSON object member "Suffix" is not a String
bv::json::getInt: JSON object member "Decimals" is not a Int
bv::json::getBool: JSON object member "MinExcluded" is not a Bool
{"Type":"double","MultipleValues":false,"ReadOnly":false,"Protected":true,"Visible":true,"ErrorState":false,"Group":"Numbers","ToolTip":"","GroupChanges":false,"Value":0.5,"AllowCustom":true,"MinValue":-1.7976931348623157e308,"MaxValue":1.7976931348623157e308,"Suffix":"","Decimals":0}
Numbers/Count {}: EntityProperties::buildFromJSON: The value of "Count" must be a whole number from -2147483648 to 2147483647; nothing is not one.
dropped
Numbers/Count []: bv::json::getInt64: JSON object member "MinValue" is not a Int64
bv::json::getInt64: JSON object member "MaxValue" is not a Int64
bv::json::getBool: JSON object member "AllowCustom" is not a Bool
bv::json::getString: JSON object member "Suffix" is not a String
{"Type":"integer","MultipleValues":false,"ReadOnly":false,"Protected":false,"Visible":true,"ErrorState":false,"Group":"Numbers","ToolTip":"","GroupChanges":true,"Value":-3,"AllowCustom":true,"MinValue":-2147483648,"MaxValue":2147483647,"Suffix":""}
Numbers/On {}: EntityProperties::buildFromJSON: The value of "On" must be true or false; nothing is not one.
dropped
Numbers/On []: {"Type":"boolean","MultipleValues":false,"ReadOnly":false,"Protected":true,"Visible":false,"ErrorState":true,"Group":"Numbers","ToolTip":"","GroupChanges":false,"Value":true}
Others/Note {}: EntityProperties::buildFromJSON: The value of "Note" must be a text; nothing is not one.
dropped
Others/Note []: bv::json::getBool: JSON object member "IsMultiline" is not a Bool
bv::json::getString: JSON object member "PlaceholderText" is not a String
{"Type":"string","MultipleValues":false,"ReadOnly":true,"Protected":true,"Visible":true,"ErrorState":false,"Group":"Others","ToolTip":"","GroupChanges":false,"Value":"φ\n","IsMultiline":false,"PlaceholderText":""}
Others/Mode {}: bv::json::getArray: JSON object member "Options" missing
EntityProperties::buildFromJSON: The value of "Mode" must be a text; nothing is not one.
dropped
Others/Mode []: bv::json::getBool: JSON object member "AllowCustom" is not a Bool
{"Type":"selection","MultipleValues":false,"ReadOnly":false,"Protected":true,"Visible":true,"ErrorState":false,"Group":"Others","ToolTip":"","GroupChanges":false,"Value":"B","Options":[],"AllowCustom":true}
Others/Colour {}: EntityProperties::buildFromJSON: The value of "Colour" must be a number; nothing is not one.
dropped
Others/Colour []: {"Type":"color","MultipleValues":false,"ReadOnly":false,"Protected":true,"Visible":true,"ErrorState":false,"Group":"Others","ToolTip":"","GroupChanges":false,"ValueR":1.0,"ValueG":0.0,"ValueB":0.5019607843137255}
Others/Fill {}: bv::json::getObject: JSON object member "Value" missing
bv::json::getString: JSON object member "P2Type" missing
dropped
Others/Fill []: bv::json::getObject: JSON object member "Filter" is not a Object
bv::json::getStringList: JSON object member "Painters" missing
bv::json::getStringList: JSON object member "References" missing
{"Type":"guipainter","MultipleValues":false,"ReadOnly":false,"Protected":true,"Visible":true,"ErrorState":false,"Group":"Others","ToolTip":"","GroupChanges":false,"Value":{"P2Type":"BV_P2DFill","Color":{"r":1,"g":2,"b":3,"a":255}},"Filter":{"Painters":[],"References":[]}}
Others/Project {}: EntityProperties::buildFromJSON: The value of "Project" must be a text; nothing is not one.
dropped
Others/Project []: {"Type":"projectlist","MultipleValues":false,"ReadOnly":false,"Protected":true,"Visible":true,"ErrorState":false,"Group":"Others","ToolTip":"","GroupChanges":false,"Value":"First"}
{"Type":"entitylist","MultipleValues":false,"ReadOnly":false,"Protected":true,"Visible":true,"ErrorState":false,"Group":"Others","ToolTip":"","GroupChanges":false,"ContainerName":"Materials","ContainerID":2,"ValueName":"","ValueID":-1,"Filter":"EntityContainer","IncludeRoot":false,"Recursive":true}
Others/Material {}: bv::json::getString: JSON object member "ContainerName" missing
bv::json::getUInt64: JSON object member "ContainerID" missing
EntityProperties::buildFromJSON: The value of "Material" must be a text; nothing is not one.
dropped
Others/Material []: bv::json::getString: JSON object member "ContainerName" is not a String
bv::json::getUInt64: JSON object member "ContainerID" is not a Uint64
bv::json::getString: JSON object member "Filter" is not a String
bv::json::getBool: JSON object member "IncludeRoot" is not a Bool
bv::json::getBool: JSON object member "Recursive" is not a Bool
{"Type":"entitylist","MultipleValues":false,"ReadOnly":false,"Protected":true,"Visible":true,"ErrorState":false,"Group":"Others","ToolTip":"","GroupChanges":false,"ContainerName":"","ContainerID":1,"ValueName":"","ValueID":-1,"Filter":"","IncludeRoot":false,"Recursive":false}
{"Type":"extendedentityList","MultipleValues":false,"ReadOnly":false,"Protected":true,"Visible":true,"ErrorState":false,"Group":"Others","ToolTip":"","GroupChanges":false,"ContainerName":"Scripts","ContainerID":-1,"ValueName":"","ValueID":-1,"Filter":"","IncludeRoot":false,"Recursive":false,"PrefixOptions":[{"V":"<Load>","T":"Action"}],"SuffixOptions":[{"V":"None","T":"Value"}]}
Others/Script {}: bv::json::getString: JSON object member "ContainerName" missing
bv::json::getUInt64: JSON object member "ContainerID" missing
EntityProperties::buildFromJSON: The value of "Script" must be a text; nothing is not one.
dropped
Others/Script []: bv::json::getString: JSON object member "ContainerName" is not a String
bv::json::getUInt64: JSON object member "ContainerID" is not a Uint64
bv::json::getString: JSON object member "Filter" is not a String
bv::json::getBool: JSON object member "IncludeRoot" is not a Bool
bv::json::getBool: JSON object member "Recursive" is not a Bool
{"Type":"extendedentityList","MultipleValues":false,"ReadOnly":false,"Protected":true,"Visible":true,"ErrorState":false,"Group":"Others","ToolTip":"","GroupChanges":false,"ContainerName":"","ContainerID":1,"ValueName":"","ValueID":-1,"Filter":"","IncludeRoot":false,"Recursive":false}
)told");
}

// An entry that is neither a text nor an option is told under the function that read it, with the form it came in; a
// repeated text is kept once, and a member that is no list leaves the entries as they were.
TEST_F(EntityListProperty, FixedEntriesTellAnInvalidOneUnderTheirReader)
{
    bv::JsonDocument stored;
    ASSERT_TRUE(stored.fromJson(
        R"({"Type":"extendedentityList","MultipleValues":false,"ReadOnly":false,"Protected":true,"Visible":true,)"
        R"("ErrorState":false,"Group":"G","ToolTip":"","GroupChanges":false,"ContainerName":"F","ContainerID":2,)"
        R"("ValueName":"F/Leaf","ValueID":5,"Filter":"","IncludeRoot":false,"Recursive":false,)"
        R"("PrefixOptions":["P",5,{"V":"Q","T":"Action"},"P",null],"SuffixOptions":{"V":"S"}})"));
    // Of the five prefix entries, 5 and null each cause a message, the second "P" is dropped
    // silently, and "P" and "Q" remain. The suffix member is an object instead of a list, so no
    // suffix is read and no message is told.
    EXPECT_EQ(readAndTell("G/L", stored, &root),
              "EntityPropertiesExtendedEntityList::readFromJsonObject: Invalid prefix option format in JSON\n"
              "EntityPropertiesExtendedEntityList::readFromJsonObject: Invalid prefix option format in JSON\n"
              R"({"Type":"extendedentityList","MultipleValues":false,"ReadOnly":false,"Protected":true,"Visible":true,)"
              R"("ErrorState":false,"Group":"G","ToolTip":"","GroupChanges":false,"ContainerName":"F","ContainerID":2,)"
              R"("ValueName":"F/Leaf","ValueID":5,"Filter":"","IncludeRoot":false,"Recursive":false,)"
              R"("PrefixOptions":[{"V":"P","T":"Value"},{"V":"Q","T":"Action"}]})");

    // The property begins with one prefix and one suffix of its own, so that each case shows
    // whether the data from the grid replaced them or left them alone.
    auto& list = group.addExtendedEntityList("L", "F", 2, "F/Leaf", 5).addPrefixOption("<").addSuffixOption("S");
    // Each row pairs the text sent in the grid with the messages and options expected afterwards.
    // In the first row "P" occurs twice, and the earlier entry decides its type, "Value". The row
    // with an empty prefix list shows that this does not clear the property's own prefix, while
    // the suffix of the same row is replaced.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"PrefixOptions":[true,"P",{"V":"P","T":"Action"}],"SuffixOptions":[["S"],{"V":"T","T":"Action"}]})",
         "EntityPropertiesExtendedEntityList::setFromConfiguration: Invalid prefix option format in ExtendedOptions "
         "JSON\n"
         "EntityPropertiesExtendedEntityList::setFromConfiguration: Invalid suffix option format in ExtendedOptions "
         "JSON\n"
         "prefix P Value\nsuffix T Action\n"},
        // A list that the edited grid sent back unreadable, or not at all, leaves the property's own.
        {R"({"PrefixOptions":"P"})", "prefix < Value\nsuffix S Value\n"},
        {R"({"PrefixOptions":[],"SuffixOptions":["T"]})", "prefix < Value\nsuffix T Value\n"},
        {R"(not JSON)", "prefix < Value\nsuffix S Value\n"},
        {"", "prefix < Value\nsuffix S Value\n"},
    };
    for (const auto& [data, told] : cases) {
        const bv::PropertyGridCfg grid = showInGrid(properties, &root);
        // Puts the row's text in the place of the options that the grid was sent with, under the
        // key from which they are read back.
        gridEntry<bv::PropertyStringList>(grid, "G/L")
            .addAdditionalPropertyData(EntityPropertiesExtendedEntityList::extendedOptionsKey, data);
        // The capture begins after the grid has been built, so the text compared below holds only
        // messages from applying it.
        bv::test::LogCapture log;
        applyGrid(grid, properties, &root);
        std::string text;
        for (const bv::LogMessage& message : log.getMessages())
            text += message.getFunctionName() + ": " + message.getText() + '\n';
        for (const auto& [option, type] : list.getPrefixOptions())
            text += "prefix " + option + " " + bv::PropertyBase::toString(type) + '\n';
        for (const auto& [option, type] : list.getSuffixOptions())
            text += "suffix " + option + " " + bv::PropertyBase::toString(type) + '\n';
        EXPECT_EQ(text, told) << data;
        // The list is shared by all rows, so its own options are restored for the next one.
        // Without this, the "P" and "T" of the first row would still be there in the rows that
        // expect "<" and "S".
        list.setPrefixOptions({{"<", bv::PropertyBase::ValueHandlingType::Value}});
        list.setSuffixOptions({{"S", bv::PropertyBase::ValueHandlingType::Value}});
    }
}

} // namespace
