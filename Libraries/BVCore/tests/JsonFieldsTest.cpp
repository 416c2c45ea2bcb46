/*
 * Checks that a table of fields drives both the writing and the reading of a class, with a context
 * object passed through to the steps that need it. The table names a repair step, the stored
 * members and a value computed at writing time. The tests write one reference under several
 * directories, then read stored texts back, and compare the number to see whether the repair took
 * place.
 */
#include "BVCore/Json/JsonFields.h"
#include "BVCore/Json/JsonDocument.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

/// A reference by name and number that a directory repairs: the number it knows wins over the one stored.
struct Directory {
    std::string name;
    std::uint64_t number = 0;
    bool isKnown = true;
};

class Reference {
public:
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    std::uint64_t getNumber() const { return m_number; }
    void setNumber(std::uint64_t number) { m_number = number; }
    bool isPinned() const { return m_pinned; }
    void setPinned(bool pinned) { m_pinned = pinned; }

    // Takes over the directory's number only if the directory is known and the names agree;
    // otherwise the stored number stays.
    void repair(const Directory& directory)
    {
        if (directory.isKnown && directory.name == m_name)
            m_number = directory.number;
    }

private:
    std::string m_name;
    std::uint64_t m_number = 0;
    bool m_pinned = false;
};

} // namespace

template <>
struct bv::json::FieldTable<Reference> {
    // Changes the reference itself, which is why writing needs a reference that is not const.
    static constexpr auto repair = [](Reference& reference, const Directory& directory) {
        reference.repair(directory);
    };
    // No value means that the member is left out of the object, not that it is written as null.
    static constexpr auto describe = [](const Reference& reference, const Directory& directory) {
        return directory.isKnown ? std::optional(reference.getName() + " in the directory") : std::nullopt;
    };
    // The order matters twice. Members are written in this order, and the repair stands before the
    // number for writing but behind it for reading, where a number read later would overwrite the
    // repaired one.
    static constexpr std::tuple fields{BeforeWriting{repair},
                                       AccessorFieldOrDefault{"Name", &Reference::getName, &Reference::setName},
                                       IdField{"Number", &Reference::getNumber, &Reference::setNumber},
                                       AccessorFieldIfSet{"Pinned", &Reference::isPinned, &Reference::setPinned},
                                       DerivedValue{"Description", describe},
                                       AfterReading{repair}};
};

namespace {

std::string write(Reference& reference, const Directory& directory)
{
    bv::JsonDocument document;
    bv::json::writeFields({document, document.GetAllocator()}, reference, directory);
    return document.toJson();
}

TEST(JsonFields, StepsAndDerivedValuesAreGivenTheContext)
{
    Reference reference;
    reference.setName("A");
    // The largest 64-bit number is written as -1, as the expectations below show.
    reference.setNumber(~std::uint64_t{0});
    EXPECT_EQ(write(reference, {"B", 7, true}), R"({"Name":"A","Number":-1,"Description":"A in the directory"})");
    // Repaired before it is written; an unset flag and what an unknown directory cannot derive are left out.
    EXPECT_EQ(write(reference, {"A", 7, false}), R"({"Name":"A","Number":-1})");
    // The repair outlasts the call: the 7 is still there in the next expectation, where the
    // directory is unknown and repairs nothing.
    EXPECT_EQ(write(reference, {"A", 7, true}), R"({"Name":"A","Number":7,"Description":"A in the directory"})");
    reference.setPinned(true);
    EXPECT_EQ(write(reference, {"A", 7, false}), R"({"Name":"A","Number":7,"Pinned":true})");

    // Repaired after the stored number is read, in either width; a derived value is never read.
    for (const char* number : {"-1", "18446744073709551615"}) {
        bv::JsonDocument stored;
        stored.parse(std::string(R"({"Name":"A","Description":"X","Number":)") + number + "}");
        Reference read;
        // The names "A" and "B" differ in the first reading, so the stored number survives; in the
        // second they agree and 9 replaces it.
        bv::json::readFields(stored.getConstObject(), read, Directory{"B", 7, true});
        EXPECT_EQ(read.getNumber(), ~std::uint64_t{0}) << number;
        EXPECT_FALSE(read.isPinned());
        bv::json::readFields(stored.getConstObject(), read, Directory{"A", 9, true});
        EXPECT_EQ(read.getNumber(), 9u) << number;
    }
}

} // namespace
