#pragma once

#include "BVGui/Types/FileExtension.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace projectTree {

/// A file from the user's machine.
struct UploadedFile {
    struct Format {
        std::string baseName;
        /// In lower case.
        std::string extension;
        bv::FileExtension::DefaultFileExtension kind;
    };

    /// With the separators of that machine's system, whichever it is.
    std::string path;
    /// As String::compressBase64 makes it.
    std::string content;
    uint64_t uncompressedLength = 0;

    /// Throws for a damaged content.
    std::vector<char> decode() const;

    /// Nothing, with an error, for a name without an extension.
    std::optional<Format> getFileFormat() const;
    /// Nothing, with an error, unless it is a PNG, JPEG or SVG file.
    std::optional<bv::ImageFileFormat> getImageFileFormat() const;
};

} // namespace projectTree
