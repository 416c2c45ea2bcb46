#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class QObject;

/// The parts of the export file "*.bvproj" that do not depend on the database. All integers are unsigned, 64 bits
/// wide and little-endian; a document is its complete BSON encoding. The file has a header (version; from version 2
/// the project type as length and bytes; the document count; from version 3 the result count), then the document
/// records, each led by a marker byte, then the result records without marker.
namespace ProjectFile {

enum Marker : uint8_t { PlainDocument = 1, SharedLargeDocument = 2, OwnLargeDocument = 3 };

void writeInteger(std::ostream& file, uint64_t value);
void writeBytes(std::ostream& file, const uint8_t* data, size_t length);

/// Throws std::runtime_error when the file ends first.
uint64_t readInteger(std::istream& file);
/// A length that the rest of the file cannot hold is refused before anything is allocated.
std::vector<uint8_t> readBytes(std::istream& file, uint64_t length);
/// One complete and well-formed BSON document of the announced length.
std::vector<uint8_t> readDocument(std::istream& file);

/// Bytes from the current position to the end.
uint64_t remainingBytes(std::istream& file);

/// Whole percentages of a count of records, each sent once, as queued calls of "slotSetProgressBarValue(int)".
class Progress {
public:
    Progress(QObject* receiver, uint64_t total) : m_receiver(receiver), m_total(total) {}
    void step();

private:
    QObject* m_receiver;
    uint64_t m_total;
    uint64_t m_done = 0;
    int m_last = -1;
};

} // namespace ProjectFile
