/*
 * Measures the storage of the model in two ways: the queries and time for reading entities with
 * and without prefetching, and how the time to save and load a state grows with its size. Queries
 * are counted by a function that carries the name of the driver's own find function, raises
 * queryCount and passes the call on. Each measurement uses a fresh TestProject, and a failed check
 * throws out of main, so a wrong result yields no figure.
 */
#include "BVModelEntities/General/EntityCoordinates2D.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "Support/Project/TestProject.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

int queryCount = 0;

template <class Work>
double measureMilliseconds(const Work& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void require(bool condition, const char* failure)
{
    if (!condition)
        throw std::runtime_error(failure);
}

double saveAndLoad(bv::UID entityCount)
{
    bv::test::TestProject project;
    // The second argument is 0 for ids 1 to 9 and 1 for ids 10 to 19, so it is always below the id
    // itself. Odd ids are topology, even ones data.
    for (bv::UID id = 1; id <= entityCount; ++id)
        project.modelState.addNewEntity(id, id / 10, id, id % 2 ? ModelStateEntity::TOPOLOGY : ModelStateEntity::DATA);

    // A separate object, so that what it holds after openProject does not come from the state that
    // was filled above.
    ModelState loaded;
    const double milliseconds = measureMilliseconds([&] {
        // Loading starts only if saving succeeded. Filling and comparing the states stay outside
        // the timed part.
        require(project.modelState.saveModelState(false, false, "Benchmark") && loaded.openProject(),
                "Saving or loading failed");
    });
    require(loaded.getEntities() == project.modelState.getEntities(), "The loaded state differs");
    return milliseconds;
}

void compareReads()
{
    bv::test::TestProject project;
    EntityVersions entities;
    DataBase::instance().setWritingQueueEnabled(true);
    while (entities.size() < 1000) {
        const auto entity = project.create<EntityCoordinates2D>();
        entity->storeToDataBase();
        entities.emplace_back(entity->getEntityID(), entity->getEntityStorageVersion());
    }
    // The queue is on only while the entities are stored, and off again before queries are
    // counted.
    DataBase::instance().setWritingQueueEnabled(false);

    // Both passes read the same entities, with the count and the clock started afresh.
    for (const bool prefetch : {false, true}) {
        queryCount = 0;
        const double milliseconds = measureMilliseconds([&] {
            // Prefetching is inside the timed part, so its own queries and time count too.
            if (prefetch)
                bv::EntityAPI::prefetchEntities(entities);
            for (const auto& [id, version] : entities)
                bv::EntityAPI::require<EntityCoordinates2D>(id, version);
        });
        std::printf("Reading 1,000 entities %s: %.1f ms, queries: %d\n", prefetch ? "prefetched" : "one by one",
                    milliseconds, queryCount);
    }
}

} // namespace

/// Takes the place of the driver's function through which every query passes, in order to count them.
extern "C" __attribute__((visibility("default"))) void*
mongoc_collection_find_with_opts(void* collection, const void* filter, const void* options, const void* preferences)
{
    using Find = decltype(&mongoc_collection_find_with_opts);
    // RTLD_NEXT searches the libraries loaded after this program and so finds the driver's
    // function; calling it by name would come back here without end. The static keeps the lookup
    // to the first call.
    static const auto find = reinterpret_cast<Find>(dlsym(RTLD_NEXT, "mongoc_collection_find_with_opts"));
    ++queryCount;
    return find(collection, filter, options, preferences);
}

int main()
{
    compareReads();

    // Taking turns exposes both sizes to the same load of the machine.
    constexpr size_t rounds = 15;
    std::vector<double> small;
    std::vector<double> large;
    while (small.size() < rounds) {
        small.push_back(saveAndLoad(10'000));
        large.push_back(saveAndLoad(100'000));
    }
    // The median needs sorted values: of 15, index 7 is the middle one, so a few slow rounds do
    // not shift it.
    std::ranges::sort(small);
    std::ranges::sort(large);
    std::printf("Saving and loading 10,000 entities: %.1f ms (median of %zu)\n", small[rounds / 2], rounds);
    std::printf("Saving and loading 100,000 entities: %.1f ms\n", large[rounds / 2]);
    std::printf("Ratio (at most 12): %.2f\n", large[rounds / 2] / small[rounds / 2]);
}
