/*
 * Checks that queries with thousands of alternatives or listed values read only the documents they
 * need. The fixture fills a collection within one transaction that is not committed, so each test
 * starts from the same data. The tests count the records found through the ranges of the chosen
 * plan, and one also runs the search itself.
 */
#include "DocumentServer/Execution/Search.h"

#include "BVSystem/Files/ScratchFolder.h"
#include "DocumentServer/Bson/Builder.h"
#include "DocumentServer/Execution/Plan.h"
#include "DocumentServer/Storage/Store.h"

#include <gtest/gtest.h>

namespace bv::docserver {
namespace {

/// Three versions each of 2000 entities, indexed as a project's collection is.
class IndexedEntities : public testing::Test {
protected:
    IndexedEntities()
    {
        const std::string pattern = Builder().addInteger("EntityID", 1).addInteger("Version", 1).finish();
        m_collection.createIndex("entities", Document(pattern), false);
        std::string buffer;
        // Number 7 becomes entity 2, version 1: each pair of an entity from 0 to 1999 and a
        // version from 0 to 2 occurs once.
        for (int number = 0; number < 6000; ++number) {
            const std::string entity =
                Builder().addInt64("EntityID", number / 3).addInt64("Version", number % 3).finish();
            m_collection.insert(toStoredForm(Document(entity), buffer));
        }
    }

    /// How many documents the query reads, if it uses an index.
    std::optional<size_t> countCandidates(const Filter& filter) const
    {
        // Without a plan the result is empty, which equals no expected count, so a query that uses
        // no index fails its test.
        const std::optional<Plan> plan = Plan::choose(m_collection.getIndexes(), filter, {});
        if (!plan)
            return std::nullopt;
        std::vector<RecordId> records;
        for (const KeyRange& range : plan->ranges)
            m_collection.lookUp(range, records);
        return records.size();
    }

    // The order matters: each member is built from the one before it, and destruction in reverse
    // rolls the transaction back while the store still exists.
    ScratchFolder m_folder{"search"};
    Store m_store{m_folder.getPath()};
    Transaction m_transaction{m_store, Durability::Process};
    Collection m_collection = Collection::findOrCreate(m_transaction.getConnection(), {"Projects", "p"});
};

TEST_F(IndexedEntities, ThousandsOfPairsReadOnlyTheirDocumentsAndTestOneAlternativeEach)
{
    Builder query;
    query.openArray("$or");
    // Entity 5 is asked for in version 2 only, so one of the three versions of each entity
    // matches: 2000 of 6000 documents.
    for (int entity = 0; entity < 2000; ++entity)
        query.open({}).addInteger("Version", entity % 3).addInteger("EntityID", entity).close();
    const Filter filter = Filter::parse(Document(query.finish()));

    EXPECT_EQ(countCandidates(filter), 2000u);
    // Every alternative names Version first, so finding EntityID here shows that parsing does not
    // simply keep the written order.
    EXPECT_EQ(filter.children.at(0).path.getText(), "EntityID");

    size_t matches = 0;
    Search({filter}).resume(m_collection, [&](RecordId, Document) { return ++matches; });
    EXPECT_EQ(matches, 2000u);
}

TEST_F(IndexedEntities, AListWithARangeReadsOnlyItsDocuments)
{
    Builder query;
    // Only version 1 lies between 0.5 and 2, and the list holds the 1000 even entities. Using the
    // list alone would read all their versions, 3000 documents.
    query.open("Version").addDouble("$gt", 0.5).addInteger("$lt", 2).close().open("EntityID").openArray("$in");
    for (int entity = 0; entity < 2000; entity += 2)
        query.addInteger({}, entity);
    EXPECT_EQ(countCandidates(Filter::parse(Document(query.finish()))), 1000u);
}

} // namespace
} // namespace bv::docserver
