#include "BVGui/Views/TextEditorCfg.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"

namespace bv {

namespace {

constexpr size_t maxContinuationBytes = 3;

bool isInsideCharacter(std::string_view text, size_t position)
{
    return position < text.size() && (static_cast<unsigned char>(text[position]) & 0xC0) == 0x80;
}

/// The length, close to `wanted`, of a first piece that ends between two characters and is not empty.
size_t findChunkLength(std::string_view text, size_t wanted)
{
    for (size_t back = 0; back <= maxContinuationBytes && back < wanted; ++back) {
        if (!isInsideCharacter(text, wanted - back))
            return wanted - back;
    }

    // Either the first character is longer than the chunk, or the text is not UTF-8 and any cut will do.
    size_t length = std::max<size_t>(wanted, 1);
    while (length <= maxContinuationBytes && isInsideCharacter(text, length))
        ++length;
    return length;
}

} // namespace

void TextEditorCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    WidgetViewBase::addToJsonObject(object, allocator);
    json::Writer(object, allocator)
        .add("Text", m_plainText)
        .add("IsChunk", m_isChunk)
        .add("HasMore", m_hasMore)
        .add("NextChunkStart", m_nextChunkStartIndex)
        .add("RemainingSize", m_remainingSize)
        .add("ReadOnly", m_textReadOnly)
        .add("Syntax", bv::toString(m_documentSyntax))
        .add("FileExtensionsFilter", m_fileFilters);
}

void TextEditorCfg::setFromJsonObject(const ConstJsonObject& object)
{
    WidgetViewBase::setFromJsonObject(object);
    json::Reader(object)
        .read("Text", m_plainText)
        .read("IsChunk", m_isChunk)
        .read("HasMore", m_hasMore)
        .read("NextChunkStart", m_nextChunkStartIndex)
        .read("RemainingSize", m_remainingSize)
        .read("ReadOnly", m_textReadOnly)
        .read("FileExtensionsFilter", m_fileFilters);
    m_documentSyntax = stringToDocumentSyntax(json::getString(object, "Syntax"));
}

void TextEditorCfg::setNextChunk(std::string_view fullText, uint64_t startIndex, uint64_t chunkSize)
{
    if (fullText.empty())
        return;
    if (startIndex >= fullText.size()) {
        BV_LOG_WARNING("Start index is beyond the full text size.");
        return;
    }

    const std::string_view rest = fullText.substr(startIndex);
    const size_t length = findChunkLength(rest, std::min<uint64_t>(chunkSize, rest.size()));
    m_plainText = rest.substr(0, length);
    m_isChunk = startIndex != 0;
    m_nextChunkStartIndex = startIndex + length;
    m_remainingSize = rest.size() - length;
    m_hasMore = m_remainingSize > 0;
}

} // namespace bv
