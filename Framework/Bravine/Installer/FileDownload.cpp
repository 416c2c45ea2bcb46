/*
 * Answers a request with a file, whole or in part, or with a status alone. The file is opened at
 * its end, so that the read position gives its size. The request's date conditions are checked
 * against the modification time before any range is worked out, and the stream is then moved to
 * the first byte due. The response takes over the open stream, so the content is read only after
 * these functions have returned.
 */
#include "Bravine/Installer/FileDownload.h"

#include "BVSystem/Text/NumberText.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace bv::host {
namespace {

constexpr char DateFormat[] = "%a, %d %b %Y %H:%M:%S GMT";

/// From `first` up to, but without, `end`.
struct ByteRange {
    uint64_t first;
    uint64_t end;
};

std::string formatDate(std::time_t time)
{
    std::tm fields{};
    std::ostringstream text;
    // The classic locale keeps the names of days and months in English, as HTTP dates need.
    text.imbue(std::locale::classic());
    text << std::put_time(gmtime_r(&time, &fields), DateFormat);
    return text.str();
}

std::optional<std::time_t> findDate(const Request& request, std::string_view header)
{
    std::tm fields{};
    std::istringstream text(std::string(request.findHeader(header).value_or("")));
    text.imbue(std::locale::classic());
    // The fields are taken as UTC, whatever the local time zone. A missing header reads as empty
    // text, fails to parse and counts as no date.
    return text >> std::get_time(&fields, DateFormat) ? std::optional(timegm(&fields)) : std::nullopt;
}

/// Empty where the whole file is due: no range, several, a malformed one, or one of another version of the file.
std::optional<ByteRange> findRange(const Request& request, uint64_t size, std::time_t modified)
{
    constexpr std::string_view Unit = "bytes=";
    const std::string_view header = request.findHeader("range").value_or("");
    const size_t dash = header.find('-');
    if (!header.starts_with(Unit) || dash == std::string_view::npos)
        return std::nullopt;
    // A value that is no readable date differs from the file's date too, so the whole file is
    // sent.
    if (request.findHeader("if-range") && findDate(request, "if-range") != modified)
        return std::nullopt;

    const std::string_view firstText = header.substr(Unit.size(), dash - Unit.size());
    const std::string_view lastText = header.substr(dash + 1);
    const std::optional<uint64_t> first = NumberText::parse<uint64_t>(firstText);
    const std::optional<uint64_t> last = NumberText::parse<uint64_t>(lastText);
    // The last bytes: of 1000, "-300" gives 700 to 1000. Without the minimum, "-5000" would wrap
    // below zero.
    if (firstText.empty() && last)
        return ByteRange{size - std::min(*last, size), size};
    if (first && lastText.empty())
        return ByteRange{*first, size};
    // Of 1000 bytes, "0-499" gives 0 to 500. One is added only below the size, so the largest
    // possible number cannot wrap to 0.
    if (first && last && *first <= *last)
        return ByteRange{*first, *last < size ? *last + 1 : size};
    return std::nullopt;
}

Response describeContent(const Request& request, uint64_t size, std::time_t modified, std::istream& file)
{
    const std::optional<ByteRange> range = findRange(request, size, modified);
    const std::string ofSize = '/' + std::to_string(size);
    // No byte is left to send, as for "1000-" or "-0" of 1000 bytes.
    if (range && range->first >= range->end)
        return {Status::RangeNotSatisfiable, {{"content-range", "bytes *" + ofSize}}};

    Response response{range ? Status::PartialContent : Status::Ok,
                      {{"content-type", "application/octet-stream"},
                       {"last-modified", formatDate(modified)},
                       {"accept-ranges", "bytes"}}};
    if (range) {
        // The header names the last byte itself: 0 to 500 of 1000 becomes "bytes 0-499/1000".
        const std::string positions = std::to_string(range->first) + '-' + std::to_string(range->end - 1);
        response.headers.emplace_back("content-range", "bytes " + positions + ofSize);
    }
    file.seekg(static_cast<std::streamoff>(range ? range->first : 0));
    response.streamedLength = range ? range->end - range->first : size;
    return response;
}

} // namespace

Response serveFile(const std::filesystem::path& path, const Request& request)
{
    auto file = std::make_unique<std::ifstream>(path, std::ios::binary | std::ios::ate);
    if (!*file && (errno == ENOENT || errno == ENOTDIR))
        return {Status::NotFound};
    if (!*file && errno == EACCES)
        return {Status::Forbidden};
    // A directory can be opened for reading on POSIX systems, so success alone does not prove a
    // regular file.
    if (!*file || !std::filesystem::is_regular_file(path))
        return {Status::InternalServerError};

    using namespace std::chrono;
    const std::time_t modified = system_clock::to_time_t(file_clock::to_sys(std::filesystem::last_write_time(path)));
    if (const std::optional<std::time_t> limit = findDate(request, "if-unmodified-since"); limit && modified > *limit)
        return {Status::PreconditionFailed};
    if (const std::optional<std::time_t> known = findDate(request, "if-modified-since"); known && modified <= *known)
        return {Status::NotModified};

    Response response = describeContent(request, static_cast<uint64_t>(file->tellg()), modified, *file);
    response.stream = std::move(file);
    return response;
}

} // namespace bv::host
