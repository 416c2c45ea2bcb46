#include "BVCore/Text/EntityName.h"
#include "BVSystem/Exceptions/Exception.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

using namespace bv;
using namespace bv::test;
using namespace testing;

TEST(EntityName, TakesPathsApart)
{
    EXPECT_EQ(EntityName::getParentPath("a/b/c"), "a/b");
    EXPECT_EQ(EntityName::getParentPath("a"), "");
    EXPECT_EQ(EntityName::getSubName("a/b/c"), "c");
    EXPECT_EQ(EntityName::getSubName("a"), "a");
    EXPECT_EQ(EntityName::getSubName("a//c", 1), "");
    EXPECT_EQ(EntityName::getSubName("a//c", 2), "c");
    EXPECT_EQ(EntityName::getSubName("a/b/", 2), std::nullopt);
}

TEST(EntityName, ChildrenAreFoundByWholeComponents)
{
    for (const char* parent : {"", "Geometry2", "Geometry2/", "Geometry2/Box"})
        EXPECT_TRUE(EntityName::isChildOf("Geometry2/Box", parent)) << parent;
    for (const char* parent : {"Geometry", "Geometry2/B", "Geometry2/Box/Face", "Box"})
        EXPECT_FALSE(EntityName::isChildOf("Geometry2/Box", parent)) << parent;
}

TEST(EntityName, MovesBelowAnotherParent)
{
    LogCapture log;
    EXPECT_EQ(EntityName::changeParentPath("a/b/c", "x"), "x/b/c");
    EXPECT_EQ(EntityName::changeParentPath("a/b/c", "x/y"), "x/y/c");
    EXPECT_THROW(EntityName::changeParentPath("a/b/c", "x/y/z"), OutOfBoundsException);
    EXPECT_TRUE(log.contains(R"({ "CurrentTopo": 2, "NewParentTopo": 2, "CurrentEntity": "a/b/c")"));
    EXPECT_EQ(EntityName::changeParentWithTopo("a/b/c", "x/y/z"), "x/y/z/c");
}

TEST(EntityName, NumbersUntilTheNameIsFree)
{
    EXPECT_EQ(EntityName::createUniqueEntityName("G", {"G/Box_1"}, "Box"), "G/Box");
    EXPECT_EQ(EntityName::createUniqueEntityName("G", {"G/Box", "G/Box_1"}, "Box"), "G/Box_2");
    EXPECT_EQ(EntityName::createUniqueEntityName("G", {"G/R0"}, "R", {"", true, 0}), "G/R1");
}

TEST(EntityName, DropsTheSharedFolders)
{
    EXPECT_THAT(EntityName::removeMatchingParentPaths({"a/b/c", "a/bb/c"}), ElementsAre("b/c", "bb/c"));
    EXPECT_THAT(EntityName::removeMatchingParentPaths({"a/b/c"}), ElementsAre("c"));
    EXPECT_THAT(EntityName::removeMatchingParentPaths({"a/b", "x/b"}), ElementsAre("a/b", "x/b"));
    EXPECT_THAT(EntityName::removeMatchingParentPaths({}), IsEmpty());
}
