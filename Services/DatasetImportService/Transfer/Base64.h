#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bv::datasetImport {

/// The size of the buffer that decodeBase64 needs: room for the decoded bytes and a closing zero byte. The text counts
/// up to its first character outside the alphabet, which includes the padding.
size_t decodedBase64Size(std::string_view text);

/// Decodes the text up to its first character outside the alphabet into the buffer, which must hold
/// decodedBase64Size(text) bytes, writes a zero byte after the decoded ones and returns their number.
size_t decodeBase64(uint8_t* buffer, std::string_view text);

/// The file that the client uploaded: base64 text of its zlib-compressed bytes. Throws std::runtime_error when the
/// content does not inflate, or inflates to another size than the upload states.
std::string inflateUpload(std::string_view base64, uint64_t uncompressedSize);

} // namespace bv::datasetImport
