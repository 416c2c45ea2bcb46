#pragma once

#include "BVCore/Json/JsonDocument.h"
#include "BVResultDataAccess/Datasets/DatasetDescription.h"
#include "DatasetImportService/Application/BusinessLogicHandler.h"
#include "DatasetImportService/Touchstone/TouchstoneOptions.h"

#include <cstdint>
#include <string>

class QuantityDescriptionMatrix;

namespace bv {
class ApplicationBase;
}

namespace bv::datasetImport {

class TouchstoneParser;

/// Brings an uploaded Touchstone file into the project's result collection as one series with one dataset: the
/// network-parameter matrices over frequency. The file waits here between its upload and the user's answer on the
/// number of ports.
class TouchstoneToResultdata : public BusinessLogicHandler {
public:
    /// The count in an extension such as "s2p" or "s12p". Throws std::invalid_argument ("invalid stoi argument") for a
    /// name without one, std::out_of_range for an empty extension or a count beyond the integer range.
    static int32_t getNumberOfPorts(const std::string& fileName);
    /// The count to propose for an upload: the one that the file states or its data imply, else the one in the file
    /// name, else 1. Never throws for a file that is no Touchstone file; the import tells what is wrong with it.
    static int32_t proposeNumberOfPorts(const std::string& fileName, const std::string& content,
                                        uint64_t uncompressedSize);
    /// "Dataset/" and the file name without its folder and its extension.
    static std::string deriveSeriesName(const std::string& fileName);

    /// Replaces the pending file. The content is the upload as received: base64 text of the compressed bytes.
    void setFile(std::string fileName, std::string content, uint64_t uncompressedSize);

    /// Parses the pending file and stores it as a new series, or stores nothing and throws std::runtime_error when the
    /// file cannot be read whole. The pending file is gone afterwards in either case.
    void importTouchstoneFile(int32_t numberOfPorts, ApplicationBase& application);

    /// The text of the upload, parsed; throws with the reason when it is damaged or not a Touchstone file.
    static void analyseFile(TouchstoneParser& parser, const std::string& content, uint64_t uncompressedSize,
                            int32_t numberOfPorts);
    /// Takes the parser's matrices. Y, Z, H and G are stored in ohms and siemens, as a file of version 2 writes them,
    /// whatever version the file has, so that one network reads back alike from either.
    static DatasetDescription createDatasetDescription(TouchstoneParser& parser);
    /// A file of version 1 writes Y, Z, H and G normalised to its reference resistance R: z = Z / R, y = Y R, and
    /// the entries of H and G that are impedances or admittances likewise. Multiplies this out.
    static void denormalise(QuantityDescriptionMatrix& quantity, const TouchstoneOptions& options);
    static JsonDocument createSeriesMetadata(const TouchstoneParser& parser);

private:
    void clearPendingFile();

    std::string m_collectionName;
    std::string m_fileName;
    std::string m_content;
    uint64_t m_uncompressedSize = 0;
};

} // namespace bv::datasetImport
