/*
 * Turns the bytes of a CSV entity into UTF-8 text, hands that text out as lines or as rows of
 * cells, and keeps the process-wide map from file type to extractor. Loading decodes the bytes and
 * puts the text into one string stream, from which both the line and the row reads take their
 * input, so each read moves the position for the other. The registrar objects enter the CSV
 * extractor into the factory during static initialisation.
 */
#include "DatasetImportService/Extraction/TableExtractor.h"

#include "BVCore/Text/EncodingConverters.h"
#include "BVModelEntities/Files/EntityFileCSV.h"
#include "BVModelEntities/General/EntityBinaryData.h"

#include <algorithm>
#include <stdexcept>

namespace bv::datasetImport {

namespace {} // namespace

std::string TableExtractorCSV::toUtf8(const std::vector<char>& bytes, TextEncoding::EncodingStandard encoding)
{
    switch (encoding) {
    case TextEncoding::ISO88591: return EncodingConverter_ISO88591ToUTF8()(bytes);
    case TextEncoding::UTF16_LE_BOM:
    case TextEncoding::UTF16_BE_BOM: return EncodingConverter_UTF16ToUTF8()(encoding, bytes);
    case TextEncoding::UTF8_BOM:
        // The casts matter where char is signed: the byte 0xEF would then be -17 and never equal
        // 0xEF. Text without the mark, or shorter than three bytes, passes through whole.
        if (bytes.size() > 2 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
            static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF) {
            return std::string(bytes.begin() + 3, bytes.end());
        }
        return std::string(bytes.begin(), bytes.end());
    default: return std::string(bytes.begin(), bytes.end());
    }
}

namespace {

void removeQuotes(std::string& text)
{
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
}

// Lookup is by exact spelling, hence one registrar per form: "CSV" and "csv" are both found, while
// "Csv" is not.
const FileToTableExtractorRegistrar<TableExtractorCSV> registerUpperCase("CSV");
const FileToTableExtractorRegistrar<TableExtractorCSV> registerLowerCase("csv");
const FileToTableExtractorRegistrar<TableExtractorCSV> registerText("txt");

} // namespace

void TableExtractorCSV::setFileContent(EntityFile& file)
{
    auto* csv = dynamic_cast<EntityFileCSV*>(&file);
    if (csv == nullptr) {
        throw std::invalid_argument("The file " + file.getName() + " is no CSV file.");
    }
    const std::string rowDelimiter = csv->getRowDelimiter();
    const std::string columnDelimiter = csv->getColumnDelimiter();
    const auto data = csv->getDataEntity();
    if (data == nullptr) {
        throw std::runtime_error("The content of " + file.getName() + " could not be read.");
    }
    // An empty delimiter setting falls back to a semicolon for columns and a line feed for rows.
    setText(toUtf8(data->getData(), csv->getTextEncoding()), columnDelimiter.empty() ? ';' : columnDelimiter[0],
            rowDelimiter.empty() ? '\n' : rowDelimiter[0]);
}

void TableExtractorCSV::setText(const std::string& text, char columnDelimiter, char rowDelimiter)
{
    m_columnDelimiter = columnDelimiter;
    m_rowDelimiter = rowDelimiter;
    m_stream.str(text);
}

void TableExtractorCSV::getNextLine(std::string& line)
{
    std::getline(m_stream, line, m_rowDelimiter);
}

void TableExtractorCSV::getNextRow(std::vector<std::string>& row)
{
    std::string line;
    getNextLine(line);
    std::vector<std::string> cells = splitRow(line, m_columnDelimiter);
    row.insert(row.end(), std::make_move_iterator(cells.begin()), std::make_move_iterator(cells.end()));
}

// The end shows only once a read runs into it. With line feeds as row delimiter, "a\nb" gives two
// lines, but "a\nb\n" gives a third, empty one.
bool TableExtractorCSV::hasNextLine()
{
    return !m_stream.eof() && !m_stream.fail();
}

void TableExtractorCSV::resetIterator()
{
    // The flags must be cleared before seeking, because seekg does nothing on a stream whose fail
    // bit is set.
    m_stream.clear();
    m_stream.seekg(0);
}

// Pieces between delimiters collect in pending until its number of quotes is even. With a
// semicolon, a;"b;c";d gives the cells a, b;c and d: the piece "b has one quote, so the delimiter
// is put back and the next piece appended. An empty line gives one empty cell.
std::vector<std::string> TableExtractorCSV::splitRow(const std::string& line, char delimiter)
{
    std::vector<std::string> cells;
    cells.reserve(static_cast<size_t>(std::count(line.begin(), line.end(), delimiter)));
    std::string pending;
    size_t start = 0;
    while (true) {
        const size_t end = line.find(delimiter, start);
        const bool lastPiece = end == std::string::npos;
        pending.append(line, start, lastPiece ? std::string::npos : end - start);
        if (std::count(pending.begin(), pending.end(), '"') % 2 == 1) {
            // A quoted cell is still open: the delimiter belongs to it.
            if (lastPiece) {
                break;
            }
            pending.push_back(delimiter);
        } else {
            removeQuotes(pending);
            cells.push_back(std::move(pending));
            // A moved-from string has an unspecified value, so it is cleared before the next cell
            // and before the check after the loop.
            pending.clear();
        }
        if (lastPiece) {
            break;
        }
        start = end + 1;
    }
    // Reached with text when a quote was never closed: a;"b;c ends as the cells a and b;c.
    if (!pending.empty()) {
        removeQuotes(pending);
        cells.push_back(std::move(pending));
    }
    cells.shrink_to_fit();
    return cells;
}

FileToTableExtractorFactory& FileToTableExtractorFactory::instance()
{
    // A local static is built on first use, so registrars can reach the factory during static
    // initialisation in whatever order they run.
    static FileToTableExtractorFactory factory;
    return factory;
}

void FileToTableExtractorFactory::registerExtractor(const std::string& fileType, Creator creator)
{
    std::lock_guard lock(m_mutex);
    m_creators[fileType] = std::move(creator);
}

std::unique_ptr<TableExtractor> FileToTableExtractorFactory::create(const std::string& fileType)
{
    // The lock is held while the creator runs, so a creator must not call the factory again:
    // std::mutex is not recursive.
    std::lock_guard lock(m_mutex);
    const auto found = m_creators.find(fileType);
    return found == m_creators.end() ? nullptr : found->second();
}

} // namespace bv::datasetImport
