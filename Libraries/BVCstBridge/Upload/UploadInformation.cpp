/*
 * Turns the service's line-by-line text into maps of hashes that the upload code consults to
 * decide what to send. UploadInformation::read fetches the entity and passes its bytes to parse,
 * which lets parseFields fill the maps until the text ends or a required line is empty. The
 * getters answer an unknown name or run with an empty string or 0 instead of failing, and since an
 * MD5 is never empty, such an item compares as changed.
 */
#include "BVCstBridge/Upload/UploadInformation.h"

#include "BVCore/Text/String.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Storage/DataBase.h"

#include <cstdlib>
#include <stdexcept>

namespace bv::cstBridge {

namespace {

/// The lines of a text, one at a time; at the end every line is empty.
class LineReader {
public:
    // Keeps a view, not a copy, so the text must outlive the reader.
    explicit LineReader(std::string_view text) : m_text(text) {}

    std::string_view next() { return String::nextLine(m_text, m_position).value_or(""); }

    /// A line that must not be empty.
    std::string field(const char* failure)
    {
        // next gives an empty line at the end too, so this catches both a blank line and a text
        // cut short.
        const std::string_view line = next();
        if (line.empty())
            throw std::runtime_error(failure);
        return std::string(line);
    }

    /// Counts are compared as unsigned numbers, as atoll gives them.
    uint64_t count(const char* failure) { return static_cast<uint64_t>(std::atoll(field(failure).c_str())); }

private:
    std::string_view m_text;
    size_t m_position = 0;
};

} // namespace

UploadInformation UploadInformation::parse(std::string_view text)
{
    // The service ends its text with a zero byte.
    text = text.substr(0, text.find('\0'));
    UploadInformation information;
    try {
        // The maps are filled in place, so what was read before the exception stays.
        information.parseFields(text);
    } catch (const std::runtime_error&) {
        // A text cut short only makes more count as changed.
    }
    return information;
}

void UploadInformation::parseFields(std::string_view text)
{
    LineReader lines(text);
    const uint64_t shapes = lines.count("error reading number of shapes");
    for (uint64_t index = 0; index < shapes; ++index) {
        std::string name = lines.field("error reading shape information");
        // The right side is evaluated first, so a name whose hash is missing leaves no entry
        // behind.
        m_shapeHashes[name] = lines.field("error reading shape information");
    }
    const uint64_t runs = lines.count("error reading number of 1d results");
    for (uint64_t index = 0; index < runs; ++index) {
        const int32_t run = std::atoi(lines.field("error reading run id").c_str());
        // Stored before the files are read: a run cut short after this keeps its meta hash, and
        // its lower file count is what marks it as changed.
        m_runMetaHashes[run] = lines.field("error reading meta hash value");
        const uint64_t files = lines.count("error reading number of files");
        for (uint64_t file = 0; file < files; ++file) {
            std::string name = lines.field("error result 1d file information");
            m_runFileHashes[run][name] = lines.field("error result 1d file information");
        }
    }
    // Read with next instead of field, as an empty hash is no error here.
    if (lines.count("error reading number of harnesses") == 1)
        m_harnessHash = std::string(lines.next());
}

UploadInformation UploadInformation::read(uint64_t id, uint64_t version)
{
    if (id == 0 || version == 0)
        return {};
    const std::unique_ptr<EntityBase> entity = DataBase::instance().getEntityFromEntityIDandVersion(id, version);
    // A null entity fails the cast as well.
    const auto* data = dynamic_cast<const EntityBinaryData*>(entity.get());
    if (!data)
        return {};
    // parse copies what it keeps into its own strings, so the result outlives the entity.
    return parse(std::string_view(data->getData().data(), data->getData().size()));
}

std::string UploadInformation::getShapeHash(const std::string& name) const
{
    const auto found = m_shapeHashes.find(name);
    return found == m_shapeHashes.end() ? std::string() : found->second;
}

std::string UploadInformation::getRunMetaHash(int32_t run) const
{
    const auto found = m_runMetaHashes.find(run);
    return found == m_runMetaHashes.end() ? std::string() : found->second;
}

// 0 stands for an unknown run as well as for one without files; the meta hash tells them apart.
size_t UploadInformation::getRunFileCount(int32_t run) const
{
    const auto found = m_runFileHashes.find(run);
    return found == m_runFileHashes.end() ? 0 : found->second.size();
}

std::string UploadInformation::getRunFileHash(int32_t run, const std::string& fileName) const
{
    const auto found = m_runFileHashes.find(run);
    if (found == m_runFileHashes.end())
        return {};
    const auto file = found->second.find(fileName);
    return file == found->second.end() ? std::string() : file->second;
}

} // namespace bv::cstBridge
