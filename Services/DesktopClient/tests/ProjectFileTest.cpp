/*
 * Checks how project files are read and written: integers of eight bytes, BSON documents stored
 * behind their length, and progress reports to a receiver object. Streams in memory take the place
 * of files, so damaged records can be built byte by byte.
 */
#include "DesktopClient/Projects/ProjectFile.h"
#include "BVDataStorage/Bson/Builder.h"
#include "BVDataStorage/Bson/Document.h"
#include "ProgressReceiver.h"

#include <QCoreApplication>
#include <QObject>
#include <gmock/gmock.h>
#include <sstream>

namespace {

// Builds a record as the reader expects it: the length as an eight-byte integer, then the bytes of
// the document.
std::string documentRecord(const bv::bson::Document& document)
{
    std::ostringstream record;
    ProjectFile::writeInteger(record, document.getByteCount());
    ProjectFile::writeBytes(record, document.getBytes().data(), document.getByteCount());
    return record.str();
}

} // namespace

TEST(ProjectFile, IntegersAreLittleEndianAndAShortFileIsRefused)
{
    std::ostringstream out;
    ProjectFile::writeInteger(out, 0x0102030405060708);
    EXPECT_EQ(out.str(), std::string("\x08\x07\x06\x05\x04\x03\x02\x01", 8));

    std::istringstream in(out.str());
    EXPECT_EQ(ProjectFile::readInteger(in), 0x0102030405060708u);
    // Three of the eight bytes are there; reading must throw instead of returning a partial
    // number.
    std::istringstream shortFile(std::string("\x01\x02\x03", 3));
    EXPECT_THROW(ProjectFile::readInteger(shortFile), std::runtime_error);
}

TEST(ProjectFile, OnlyWholeWellFormedDocumentsAreRead)
{
    const std::string good = documentRecord(bv::bson::document("EntityID", int64_t(7), "Name", "Body"));
    std::istringstream intact(good);
    EXPECT_EQ(bv::bson::Document(ProjectFile::readDocument(intact))["Name"].getString(), "Body");

    std::string lyingLength = good;
    // The lowest byte of the length comes first, so this raises the record's length by one while
    // the document keeps its own.
    lyingLength[0] = static_cast<char>(lyingLength[0] + 1);
    std::string damaged = good;
    // Eight bytes of record length and four of the document's own length precede the first type
    // byte, which puts it at offset 12.
    damaged[8 + 4] = 0x7F; // the first member's type becomes one that BSON does not know
    const std::string cases[] = {
        good.substr(0, good.size() - 3),                    // ends inside the document
        std::string("\xff\xff\xff\xff\xff\xff\xff\x7f", 8), // a length that no file can hold
        lyingLength,                                        // the record's length and the document's disagree
        damaged,
    };
    // The cases may fail with different exception types, so only the common base class is
    // required.
    for (const std::string& record : cases) {
        std::istringstream file(record);
        EXPECT_THROW(ProjectFile::readDocument(file), std::exception) << testing::PrintToString(record);
    }
}

TEST(ProjectFile, ProgressSendsEachWholePercentageOnce)
{
    int argc = 0;
    static QCoreApplication* application = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, nullptr);
    (void)application;

    // With 4 steps each one adds 25 percent, so 0 is never sent. With 300, three steps share a
    // percentage: 99, 100 and 101 all give 33, which must arrive once.
    const std::pair<uint64_t, std::vector<int>> cases[] = {
        {4, {25, 50, 75, 100}},
        {300, {}},
    };
    for (const auto& [total, expected] : cases) {
        ProgressReceiver receiver;
        ProjectFile::Progress progress(&receiver, total);
        for (uint64_t step = 0; step < total; step++)
            progress.step();
        // Delivers calls still queued for the receiver before its values are checked.
        QCoreApplication::processEvents();
        if (total == 300) {
            ASSERT_EQ(receiver.values.size(), 101u); // 0 to 100
            EXPECT_EQ(std::count(receiver.values.begin(), receiver.values.end(), 33), 1);
            EXPECT_EQ(receiver.values.back(), 100);
        } else {
            EXPECT_EQ(receiver.values, expected);
        }
    }
}
