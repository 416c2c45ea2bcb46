#pragma once

#include "BVCore/Text/TextEncoding.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

class EntityFile;

namespace bv::datasetImport {

/// Reads the text of a table file line by line, or row by row split into cells.
class TableExtractor {
public:
    virtual ~TableExtractor() = default;
    /// Loads the file's text. Leaves the read state as it is: after the end of a text, call `resetIterator`.
    virtual void setFileContent(EntityFile& file) = 0;
    /// The next line without its row delimiter.
    virtual void getNextLine(std::string& line) = 0;
    /// The cells of the next line, appended to `row`.
    virtual void getNextRow(std::vector<std::string>& row) = 0;
    /// True until a read has reached the end of the text.
    virtual bool hasNextLine() = 0;
    virtual void resetIterator() = 0;
};

class TableExtractorCSV : public TableExtractor {
public:
    /// Throws std::invalid_argument for a file that is not a CSV file, and what reading its data throws.
    void setFileContent(EntityFile& file) override;
    void getNextLine(std::string& line) override;
    void getNextRow(std::vector<std::string>& row) override;
    bool hasNextLine() override;
    void resetIterator() override;

    /// Loads UTF-8 text with the given delimiters, as `setFileContent` does after decoding.
    void setText(const std::string& text, char columnDelimiter, char rowDelimiter);

    /// The file's bytes as UTF-8; a UTF-8 byte-order mark is dropped.
    static std::string toUtf8(const std::vector<char>& bytes, TextEncoding::EncodingStandard encoding);

    /// Splits at `delimiter` outside double quotes. Every double quote disappears from the cells, cells are not
    /// trimmed, and a line that ends with the delimiter gives a last, empty cell.
    static std::vector<std::string> splitRow(const std::string& line, char delimiter);

private:
    std::istringstream m_stream;
    char m_columnDelimiter = ';';
    char m_rowDelimiter = '\n';
};

/// Extractors by file type, for the whole process.
class FileToTableExtractorFactory {
public:
    using Creator = std::function<std::unique_ptr<TableExtractor>()>;

    static FileToTableExtractorFactory& instance();

    /// A type that is registered already gets the new function.
    void registerExtractor(const std::string& fileType, Creator creator);
    /// Null for a type that nothing has registered.
    std::unique_ptr<TableExtractor> create(const std::string& fileType);

private:
    std::mutex m_mutex;
    std::map<std::string, Creator> m_creators;
};

template <class T>
class FileToTableExtractorRegistrar {
public:
    explicit FileToTableExtractorRegistrar(const std::string& fileType)
    {
        FileToTableExtractorFactory::instance().registerExtractor(fileType, [] { return std::make_unique<T>(); });
    }
};

} // namespace bv::datasetImport
