/*
 * Checks who deletes whom in a tree of objects, what destroy notifiers hear of it, how named
 * children are found and how an owner's ID is stored in JSON. An observer registered with the
 * objects records the notifications, so the tests can read the order of destruction afterwards.
 */
#include "BVCore/Json/Json.h"
#include "BVCore/Objects/NamedBVObject.h"
#include "BVCore/Objects/ObjectDestroyNotifier.h"
#include "BVCore/Objects/OwnerService.h"

#include <gmock/gmock.h>

using namespace bv;

namespace {

struct Observer : ObjectDestroyNotifier {
    void onObjectPreDestroy(ObjectWithDestroyNotifier*) override { ++warnings; }
    // Keeps bare addresses, which are compared later but not dereferenced, since the objects are
    // gone by then.
    void onObjectDestroyed(const ObjectWithDestroyNotifier* object) override { destroyed.push_back(object); }

    int warnings = 0;
    std::vector<const void*> destroyed;
};

} // namespace

TEST(BVObject, DeletesTheChildrenThatItOwnsInOrder)
{
    // Declared first so that it outlives independent, which still has it registered when the test
    // ends.
    Observer observer;
    auto* parent = new BVObject;
    auto* first = new BVObject(parent);
    BVObject independent(parent);
    // Without this the parent would delete an object that lives on the stack.
    independent.setDestroyByParent(false);
    auto* last = new BVObject(first);
    last->setParentBVObject(parent);
    for (BVObject* object : {parent, first, &independent, last})
        object->addDestroyNotifier(&observer);

    // Children go in order, before the parent's own notification; last counts as the parent's
    // child since it was moved there from first.
    const std::vector<const void*> expected{first, last, parent};
    delete parent;
    EXPECT_EQ(observer.destroyed, expected);
    EXPECT_EQ(independent.getParentBVObject(), nullptr);
}

TEST(BVObject, NotifiersLeaveWhenRemovedOrDestroyed)
{
    Observer observer;
    {
        BVObject object;
        // This observer dies at the end of the statement, so its destructor has to take it off the
        // object's list.
        object.addDestroyNotifier(std::make_unique<Observer>().get());
        object.addDestroyNotifier(&observer);
        // Registered twice, it is warned twice by one call, yet a single removal ends both
        // registrations.
        object.addDestroyNotifier(&observer);
        object.notifyPreDestroy();
        object.removeDestroyNotifier(&observer);
    }
    EXPECT_EQ(observer.warnings, 2);
    EXPECT_TRUE(observer.destroyed.empty());
}

TEST(NamedBVObject, SearchesDepthFirstThroughNamedChildren)
{
    NamedBVObject root;
    new NamedBVObject("x", new BVObject(&root));
    // The recursive search enters "a" before it looks at the later direct child "x". The "x" under
    // the unnamed object is found by neither search.
    const auto* grandchild = new NamedBVObject("x", new NamedBVObject("a", &root));
    const auto* child = new NamedBVObject("x", &root);

    EXPECT_EQ(root.findNamedChildObject("x", true), grandchild);
    EXPECT_EQ(root.findNamedChildObject("x", false), child);
    EXPECT_EQ(root.findNamedChildObject("X", true), nullptr);
}

TEST(OwnerService, TravelsInJson)
{
    JsonDocument document;
    EXPECT_EQ(OwnerService::ownerFromJson(document).getId(), 0);
    OwnerService(12).addToJsonObject(document, document.GetAllocator());
    EXPECT_EQ(document.toJson(), R"({"goid_":12})");

    ServiceID id = 0;
    EXPECT_TRUE(OwnerService::getIdFromJson(document, id));
    // A negative ID is refused and leaves id at 12.
    EXPECT_FALSE(OwnerService::getIdFromJson(JsonDocument().add("goid_", -1), id));
    EXPECT_EQ(id, 12);
}
