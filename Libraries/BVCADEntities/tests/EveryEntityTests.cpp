// What holds for every registered class of entities, those of the model and block libraries included.

#include "EntitySamples.h"

#include "BVBlockEntities/Blocks/EntityBlock.h"
#include "BVDataStorage/Bson/Json.h"
#include "BVGui/Clipboard/CopyInformation.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Project/TestProject.h"
#include "Support/Sandbox/Folders.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace bv::test {

namespace {

using Keys = std::set<std::string, std::less<>>;

// Hands back an owning document, so a caller can keep it in a loop header while it walks through
// the elements that view its bytes.
bson::Document serialise(EntityBase& entity)
{
    return entity.serialiseAsMongoDocument().extract();
}

/// All that is stored, but for the IDs that a paste renews.
bson::Document getPastedContent(EntityBase& entity)
{
    // Members that refer to entities or data by number. One of these names drops out of the
    // comparison only if its value is an integer; with a value of another type it is compared like
    // the rest.
    const Keys renewed{"EntityID", "CoordinatesEntityID", "Brep", "Facets", "DataID", "DataVersion"};
    bson::Builder content;
    for (const bson::Document document = serialise(entity); const bson::Element& member : document) {
        if (!member.isInteger() || !renewed.contains(member.getKey()))
            content.append(member);
    }
    return content.extract();
}

// The member is removed and then appended, so it moves to the end of the document. That suits
// lookups by key, but not a comparison of whole documents.
template <class Value>
bson::Document replaceMember(bson::View document, std::string_view key, const Value& value)
{
    return bson::Builder(TestProject::without(document, key)).append(key, value).extract();
}

/// The document with one member of any depth missing, of another type, or with an absurd number. Of an array, only
/// the first and the last entry are changed.
std::vector<bson::Document> getDamagedVersions(bson::View document, bool isArray = false)
{
    // Each version holds a single change, so the count grows by sums and not by products. {a: 5,
    // b: "xy"} gives seven: a missing, "damaged", -2 or 2^60, and b missing, "x" or 1. Wrapped as
    // {c: {...}} it gives nine: c missing, c "damaged", and the seven inner versions.
    std::vector<bson::Document> versions;
    for (auto member = document.begin(); member != document.end(); ++member) {
        // Of an array with five entries, 0 and 4 pass this test and 1 to 3 are skipped, which
        // keeps long arrays from multiplying the restores.
        if (member->getKey() == "Properties" ||
            (isArray && member != document.begin() && std::next(member) != document.end()))
            continue;
        // Rebuilds the document in its order with the new value in the old place, so the numbered
        // keys of an array stay in sequence.
        const auto replace = [&](const auto& value) {
            bson::Builder version;
            for (const bson::Element& other : document)
                other.getKey() == member->getKey() ? version.append(other.getKey(), value) : version.append(other);
            versions.push_back(version.extract());
        };
        // An array loses only its last entry: without entry 0 of three, the keys would begin at 1
        // and no longer be those of an array.
        if (!isArray || std::next(member) == document.end())
            versions.push_back(TestProject::without(document, member->getKey()));
        if (member->is(bson::Type::String)) {
            // An empty string is halved to itself, which yields one version equal to the original;
            // the test accepts that as well.
            replace(member->getStringView().substr(0, member->getStringView().size() / 2));
            replace(1);
        } else {
            replace("damaged");
        }
        if (member->isInteger()) {
            // One value below zero and one that fits 64 bits but not 32, for members used as
            // counts, indices or IDs.
            replace(-2);
            replace(int64_t{1} << 60);
        } else if (member->is(bson::Type::Document)) {
            // The recursion returns whole inner documents, and each is put back into a full copy
            // of the outer one.
            for (const bson::Document& inner : getDamagedVersions(member->getDocument()))
                replace(inner);
        } else if (member->is(bson::Type::Array)) {
            for (const bson::Document& inner : getDamagedVersions(member->getArray().asDocument(), true))
                replace(bson::ArrayView(inner));
        }
    }
    return versions;
}

} // namespace

// The fixture is itself the project, so forEachClass can pass *this to the sample factory, and the
// tests reach the model state and the observer directly.
class EveryEntity : public testing::Test, public TestProject {
protected:
    EveryEntity() { observer.serviceState = ModelServiceState::OpeningProject; }

    // Each entity is stored before the check, so a check may reload it at once. A return or a
    // failed ASSERT inside a check ends it for that class alone.
    void forEachClass(const std::function<void(EntityBase&)>& check)
    {
        const std::vector<std::string> names = EntityFactory::instance().getClassNames();
        // Guards against a vacuous pass: with no classes registered, the loop would check nothing
        // and succeed.
        ASSERT_THAT(names, testing::IsSupersetOf({"EntityMeshTet", "EntityGeometry", "EntityBlockPython"}));
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            // An exception becomes a failure of the class named in the trace, and the loop goes on
            // with the next one.
            EXPECT_NO_THROW({
                const std::unique_ptr<EntityBase> entity = createSampleEntity(name, *this);
                EXPECT_EQ(entity->getClassName(), name);
                entity->storeToDataBase();
                check(*entity);
            });
        }
    }
};

TEST_F(EveryEntity, IsEqualAfterReloadingAndAfterPasting)
{
    // Collects the classes that give clipboard text, for the comparison with the fixed
    // expectations after the loop.
    Keys copyable;
    forEachClass([&](EntityBase& entity) {
        const std::unique_ptr<EntityBase> stored = reload(entity);
        EXPECT_EQ(typeid(*stored), typeid(entity));
        EXPECT_FALSE(stored->getModified());
        EXPECT_TRUE(serialise(*stored) == serialise(entity)) << bson::toJson(serialise(*stored)) << "\ninstead of\n"
                                                             << bson::toJson(serialise(entity));

        const std::string text = stored->serialiseAsJSON();
        // Empty text is how a class says that it cannot be copied; the rest of the check does not
        // apply to it.
        if (text.empty())
            return;
        copyable.insert(entity.getClassName());
        JsonDocument clipboard;
        ASSERT_TRUE(clipboard.fromJson(text));
        const std::unique_ptr<EntityBase> pasted = EntityFactory::instance().create(entity.getClassName());
        // Looking up an ID that is not in the map inserts a null pointer, so a missing entry fails
        // the comparison below instead of throwing.
        EntityMap made;
        ASSERT_TRUE(pasted->deserialiseFromJSON(clipboard.getConstObject(), {}, made));
        EXPECT_NE(pasted->getEntityID(), entity.getEntityID());
        // A position is pasted as a part of its block, which enters it into the map.
        EXPECT_TRUE(made[pasted->getEntityID()] == pasted.get() || entity.getClassName() == "EntityCoordinates2D");
        EXPECT_TRUE(getPastedContent(*pasted) == getPastedContent(entity))
            << bson::toJson(getPastedContent(*pasted)) << "\ninstead of\n"
            << bson::toJson(getPastedContent(entity));

        // The factory made this entity without the project, so it is given the model state before
        // it is stored and read again.
        pasted->setModelState(&modelState);
        pasted->storeToDataBase();
        EXPECT_TRUE(serialise(*reload(*pasted)) == serialise(*pasted));
    });
    EXPECT_THAT(copyable, testing::IsSupersetOf({"EntityBlockPython", "EntityContainer", "EntityGeometry",
                                                 "EntityMDFChannel", "EntityResult1DCurve", "EntitySolverPort"}));

    // Bodies, their shapes and every block but a connection are copied; annotations, monitors and connections not.
    const std::pair<const char*, bool> shapesAndBlocks[] = {
        {"EntityBrep", true},           {"EntityGeometry", true},        {"EntitySmartPart", true},
        {"EntityCableHarness", true},   {"EntityLumpedFDTDPort", true},  {"EntityMicrostripPort", true},
        {"EntityWaveguidePort", false}, {"EntityFaceAnnotation", false}, {"EntityFieldDump", false},
        {"EntityFarfieldDump", false},  {"EntityBlockConnection", false}};
    // Both directions matter: a class that stops being copyable fails here, and so does one that
    // becomes copyable unintentionally.
    for (const auto& [name, isCopyable] : shapesAndBlocks)
        EXPECT_EQ(copyable.contains(name), isCopyable) << name;
    const std::vector<std::string> names = EntityFactory::instance().getClassNames();
    const auto blocks = std::ranges::count_if(names, [&](const std::string& name) {
        return name.starts_with("EntityBlock") && name != "EntityBlockConnection" && copyable.contains(name);
    });
    // An exact count, so a newly registered copyable block fails here until the number is raised.
    EXPECT_EQ(blocks, 25);
}

// A field that is written but never read would pass the test above as long as the sample leaves it at its default.
TEST_F(EveryEntity, ReadsEverySwitchAndNumberThatItStores)
{
    // Counts that may be worked out from the content; a changed value need not survive a restore,
    // so they are exempt.
    const Keys derived{"NumberOfNodes", "NumberOfTriangles", "NumberOfEdges", "dataValuesSize", "dataCountSize"};
    forEachClass([&](EntityBase& entity) {
        for (const bson::Document original = serialise(entity); const bson::Element& member : original) {
            const std::string_view key = member.getKey();
            if (derived.contains(key) || !(member.isNumber() || member.is(bson::Type::Boolean)))
                continue;
            // The smallest change that is sure to differ: a switch is inverted, an integer has its
            // lowest bit flipped (4 becomes 5, 5 becomes 4, so nothing from zero up turns
            // negative), and a floating-point number grows by one.
            const bson::Document changed = member.is(bson::Type::Boolean)
                                               ? replaceMember(original, key, !member.getBool())
                                           : member.isInteger() ? replaceMember(original, key, member.getInt64() ^ 1)
                                                                : replaceMember(original, key, member.getDouble() + 1);
            std::unique_ptr<EntityBase> restored;
            try {
                restored = EntityFactory::instance().restore(changed);
            } catch (const std::exception&) {
                // Whoever refuses a value has read it.
                continue;
            }
            // Compared with the original and not with the changed value. A field that is never
            // read comes back at its default, which equals the original and fails; one that is
            // read and then corrected to something else passes.
            EXPECT_FALSE(std::ranges::equal(serialise(*restored)[key].getRawValue(), member.getRawValue())) << key;
        }
    });
}

TEST_F(EveryEntity, RefusesADamagedDocumentOrIsUsableAfterwards)
{
    const LogCapture complaints;
    forEachClass([&](EntityBase& entity) {
        // The damaged versions leave the properties alone, so emptying them first makes every copy
        // smaller without losing a case.
        const bson::Document original = replaceMember(serialise(entity), "Properties", bson::Document());
        // A missing name has to be refused. For the other damage, an exception, a null result or a
        // usable entity will do.
        EXPECT_THROW(restore(without(original, "Name")), std::exception);
        for (const bson::Document& damaged : getDamagedVersions(original)) {
            std::unique_ptr<EntityBase> restored;
            try {
                restored = EntityFactory::instance().restore(damaged);
            } catch (const std::exception&) {
                continue;
            }
            if (restored) {
                // Usable means that what the survivor stores can be restored again without an
                // exception.
                EXPECT_NO_THROW(EntityFactory::instance().restore(serialise(*restored))) << bson::toJson(damaged);
            }
        }
    });
}

TEST_F(EveryEntity, HasItsIconsDeployed)
{
    forEachClass([](EntityBase& entity) {
        const NavigationTreeItemIcon& icons = entity.getTreeItemIcons();
        for (const std::string& icon : {icons.getVisibleIcon(), icons.getHiddenIcon()}) {
            // An icon named without an extension stands for a PNG file. An empty name means no
            // icon and passes below before the disk is asked.
            const std::string file = std::filesystem::path(icon).has_extension() ? icon : icon + ".png";
            EXPECT_TRUE(icon.empty() || exists(binFolder() / "icons" / file)) << icon;
        }
    });
}

} // namespace bv::test
