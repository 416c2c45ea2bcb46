/*
 * Drives a PropertyManager through changes, moves, merges and reads, and checks who hears of them
 * and in which order. The tests draw on makeManager, whose two groups and three properties fix the
 * expected paths: groups come out sorted by name, while properties keep the order in which they
 * were added. Watcher and WriteCallback write into one event list owned by the test, so a single
 * comparison shows both what was reported and when. The last test stores whole managers as JSON
 * inside a set of named entries.
 */
#include "BVGui/Properties/PropertyInt.h"
#include "BVGui/PropertyManagement/DefaultPropertyValues.h"
#include "BVGui/PropertyManagement/ManagedPropertyObject.h"
#include "BVGui/PropertyManagement/PropertyCallbackNotifiers.h"
#include "BVGui/PropertyManagement/PropertyManagerIterator.h"
#include "BVGui/PropertyManagement/PropertyManagerSilencer.h"
#include "BVGui/tests/JsonForms.h"

#include <gmock/gmock.h>

#include <optional>

namespace bv {

namespace {

using testing::ElementsAre;
using Events = std::vector<std::string>;

struct Watcher : ManagedPropertyObject {
    explicit Watcher(Events& heard) : events(&heard) {}
    void propertyHasChanged(const Property* property) override { events->push_back(property->getPropertyPath()); }

    // Not owned: the list must be declared before the Watcher so that it outlives it.
    Events* events;
};

// Adds a fixed word instead of the path, so its entry can be told from the Watcher's entry for the
// same change.
struct WriteCallback : PropertyWriteCallbackNotifierBase {
    WriteCallback(std::string path, Events& heard) : PropertyWriteCallbackNotifierBase(std::move(path)), events(heard)
    {}
    void call(const Property*) override { events.push_back("callback"); }

    Events& events;
};

// B is added before A and y before x, so that sorted output differs from the order of insertion.
PropertyManager makeManager(int value = 1)
{
    PropertyManager manager;
    manager.addProperty("B", std::make_unique<PropertyInt>("y", value));
    manager.addProperty("B", std::make_unique<PropertyInt>("x", value));
    manager.addProperty("A", std::make_unique<PropertyInt>("z", value));
    return manager;
}

TEST(PropertyManager, ChangesReachTheCallbackAndThenTheNotifiers)
{
    Events events;
    PropertyManager manager = makeManager();
    Watcher watcher(events);
    WriteCallback callback("B/x", events);
    manager.addNotifier(&watcher);
    manager.addWriteCallbackNotifier(&callback);

    manager.notifyAllChanged();
    // Three properties give four entries, since the callback is bound to B/x alone and runs just
    // before the notifier hears of that path. The exchange empties the list for the check further
    // down.
    EXPECT_THAT(std::exchange(events, {}), ElementsAre("A/z", "B/y", "callback", "B/x"));

    {
        const PropertyManagerSilencer outer(&manager);
        // This temporary ends at its semicolon. The outer silencer must still hold afterwards,
        // otherwise the write below would add a B/x event.
        PropertyManagerSilencer{&manager};
        manager.setInt("B", "x", 2);
    }
    EXPECT_EQ(manager.getInt("B", "x"), 2);

    manager.removeWriteCallbackNotifier(&callback);
    const PropertyInt edited("x", 3, 0, 5);
    // The value 3 is taken over but not the upper limit 5, as the last check shows. The change is
    // also reported for group C, which makeManager does not create.
    manager.updateProperty("B", &edited);
    manager.updateProperty("C", &edited);
    EXPECT_THAT(events, ElementsAre("B/x", "C/x"));
    EXPECT_EQ(manager.getInt("B", "x"), 3);
    EXPECT_NE(manager.setInt("B", "x", 4)->getMax(), 5);
}

TEST(PropertyManager, ReadCallbackRefreshesTheValueWhileItLives)
{
    PropertyManager manager = makeManager();
    {
        // A read of B/x first runs the second lambda, which writes 9 through the same manager, so
        // getInt returns 9 instead of 1. The binding ends with the scope, after which a written 2
        // is read back.
        const PropertyReadCallbackNotifier refresh(
            [&] { return &manager; }, "B/x",
            [&](const std::string& group, const std::string& path) { manager.setInt(group, path, 9); });
        EXPECT_EQ(manager.getInt("B", "y"), 1);
        EXPECT_EQ(manager.getInt("B", "x"), 9);
    }
    manager.setInt("B", "x", 2);
    EXPECT_EQ(manager.getInt("B", "x"), 2);
    EXPECT_THROW(manager.getBool("B", "x"), std::invalid_argument);
    // Setting does not create: an unknown name throws, just as a read of the wrong type does.
    EXPECT_THROW(manager.setInt("B", "w", 1), std::invalid_argument);
}

TEST(PropertyManager, NotifiersAndManagersMayMoveAndEndInAnyOrder)
{
    Events events;
    Watcher first(events);
    PropertyManager source = makeManager();
    source.addNotifier(&first);

    // The optional lets the test end the manager while a Watcher is still registered. Moving the
    // manager has to carry the registration of first along.
    std::optional<PropertyManager> manager(std::move(source));
    // The registration passes to second, which is why removing first below finds nothing.
    Watcher second(std::move(first));
    {
        Watcher twice(events);
        manager->addNotifier(&twice);
        // A double registration must vanish with its Watcher, or the next change would call a
        // destroyed object.
        manager->addNotifier(&twice);
    }
    manager->setInt("A", "z", 2);
    EXPECT_THAT(events, ElementsAre("A/z"));
    EXPECT_FALSE(manager->removeNotifier(&first));
    manager.reset();
}

TEST(PropertyManager, KeepsExistingPropertiesAndMergesGroupsOnRequest)
{
    PropertyManager manager;
    const Property* held = manager.addProperty("B", std::make_unique<PropertyInt>("x", 1));
    // Held as Property, not PropertyInt: a conversion would move the object into a temporary and
    // leave namesake empty even when the manager refuses it.
    std::unique_ptr<Property> namesake = std::make_unique<PropertyInt>("x", 2);
    EXPECT_EQ(manager.addProperty("B", std::move(namesake)), held);
    EXPECT_TRUE(namesake);

    // MergeValues changes x from 1 to 5 but leaves out y and z. AddMissing then brings those two
    // in, which makes three.
    manager.mergeWith(makeManager(5), PropertyBase::MergeValues);
    EXPECT_EQ(manager.getInt("B", "x"), 5);
    EXPECT_EQ(manager.createGridConfiguration().getAllProperties().size(), 1u);
    manager.mergeWith(makeManager(), PropertyBase::AddMissing);
    EXPECT_EQ(manager.createGridConfiguration().getAllProperties().size(), 3u);
}

TEST(PropertyManagerIterator, SkipsEmptyGroups)
{
    // By name the empty groups fall before A, between A and B, and after B, so the iterator must
    // skip at the start, in the middle and at the end.
    PropertyManager manager = test::readFrom<PropertyManager>(R"({"Data":[{"Name":"0"},{"Name":"AA"},{"Name":"C"}]})");
    manager.mergeWith(makeManager(), PropertyBase::AddMissing);

    Events paths;
    for (PropertyManagerIterator at(manager.getData()); at != PropertyManagerIterator::end(manager.getData()); ++at)
        paths.push_back((*at)->getPropertyPath());
    EXPECT_THAT(paths, ElementsAre("A/z", "B/y", "B/x"));
}

TEST(DefaultPropertyValues, FallsBackToTheGeneralSet)
{
    const auto entry = [](const std::string& name, int value) {
        return R"({"K":")" + name + R"(","V":)" + makeManager(value).toJson() + "}";
    };
    const std::string general = R"({"Def":)" + makeManager(1).toJson() + R"(,"Map":[)";
    // Key b appears twice and the later value 4 wins. Written back, the keys are sorted and b
    // appears once. The name c has no entry and so gets the general value 1.
    const auto values = test::readFrom<DefaultPropertyValues>(general + entry("b", 2) + "," + entry("a", 3) + "," +
                                                              entry("b", 4) + "]}");

    EXPECT_EQ(values.getObjectProperties("b").getInt("A", "z"), 4);
    EXPECT_EQ(values.getObjectProperties("c").getInt("A", "z"), 1);
    EXPECT_EQ(values.toJson(), general + entry("a", 3) + "," + entry("b", 4) + "]}");
}

} // namespace

} // namespace bv
