/*
 * Turns the content of an uploaded file back into bytes and derives its name and format from the
 * path. The image format builds on the extension that getFileFormat finds, and the bytes play no
 * part in it.
 */
#include "ProjectTreeService/Diagram/UploadedFile.h"

#include "BVCore/Logging/Log.h"
#include "BVCore/Text/String.h"
#include "BVDataStorage/GridFS/Uploads.h"

namespace projectTree {

std::vector<char> UploadedFile::decode() const
{
    const std::string bytes = bv::uploads::inflateUpload(content, uncompressedLength);
    return {bytes.begin(), bytes.end()};
}

std::optional<UploadedFile::Format> UploadedFile::getFileFormat() const
{
    // Both separators count: C:\plans/site.v2.PDF gives the base name site.v2 and the extension
    // pdf. The dot is searched after the folders are cut off, so a dot in a folder name is not
    // mistaken for an extension.
    const size_t separator = path.find_last_of("/\\");
    const std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        BV_LOG_ERROR("Could not determine file extension for file: \"" << path << '"');
        return {};
    }

    const std::string extension = bv::String::toLower(name.substr(dot + 1));
    return Format{name.substr(0, dot), extension, bv::FileExtension::stringToFileExtension(extension)};
}

std::optional<bv::ImageFileFormat> UploadedFile::getImageFileFormat() const
{
    // A missing extension becomes an unknown kind, so one check covers both cases.
    const Format format = getFileFormat().value_or(Format{{}, {}, bv::FileExtension::Unknown});
    if (format.kind == bv::FileExtension::Unknown) {
        BV_LOG_ERROR("Unsupported file extension for image file: \"" << format.extension << '"');
        return {};
    }

    bool isImage = false;
    const bv::ImageFileFormat imageFormat = bv::FileExtension::toImageFileFormat(format.kind, isImage);
    if (!isImage) {
        BV_LOG_ERROR("File extension is not an supported image format: \"" << format.extension << '"');
        return {};
    }
    return imageFormat;
}

} // namespace projectTree
