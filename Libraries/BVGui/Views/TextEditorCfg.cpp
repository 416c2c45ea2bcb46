#include "BVGui/Views/TextEditorCfg.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"

#include <array>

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

// The syntax is read last, which the reports of missing members follow.
template <>
struct json::FieldTable<TextEditorCfg> {
    static constexpr std::tuple fields{
        BaseFields<WidgetViewBase>{},
        Field{"Text", &TextEditorCfg::m_plainText},
        Field{"IsChunk", &TextEditorCfg::m_isChunk},
        Field{"HasMore", &TextEditorCfg::m_hasMore},
        Field{"NextChunkStart", &TextEditorCfg::m_nextChunkStartIndex},
        Field{"RemainingSize", &TextEditorCfg::m_remainingSize},
        Field{"ReadOnly", &TextEditorCfg::m_textReadOnly},
        ConvertedField{"Syntax", &TextEditorCfg::m_documentSyntax,
                       [](DocumentSyntax syntax) { return toString(syntax); },
                       [](const std::string& text) { return stringToDocumentSyntax(text); }},
        Field{"FileExtensionsFilter", &TextEditorCfg::m_fileFilters}};
    static constexpr std::array readOrder{0, 1, 2, 3, 4, 5, 6, 8, 7};
};

void TextEditorCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void TextEditorCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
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
