#pragma once

#include "BVGui/Types/DocumentSyntax.h"
#include "BVGui/Types/FileExtension.h"
#include "BVGui/Views/WidgetViewBase.h"

namespace bv {

/// A text editor view with its text, or with one chunk of a long text.
class BV_GUI_EXPORT TextEditorCfg : public WidgetViewBase {
public:
    static constexpr uint64_t defaultChunkSize = 102400;

    TextEditorCfg() : WidgetViewBase(ViewType::Text, entityViewFlags) {}
    explicit TextEditorCfg(const ConstJsonObject& object) : TextEditorCfg()
    {
        TextEditorCfg::setFromJsonObject(object);
    }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// Takes up to `chunkSize` bytes from `startIndex` on and sets the chunk fields. The chunk ends between two UTF-8
    /// characters and holds at least one. Nothing changes for an empty text, or (with a warning) a start beyond it.
    void setNextChunk(std::string_view fullText, uint64_t startIndex, uint64_t chunkSize = defaultChunkSize);

    const std::string& getPlainText() const { return m_plainText; }
    void setPlainText(std::string plainText) { m_plainText = std::move(plainText); }

    /// Whether the text continues what the editor already shows.
    bool getIsChunk() const { return m_isChunk; }
    void setIsChunk(bool isChunk) { m_isChunk = isChunk; }
    bool getHasMore() const { return m_hasMore; }
    void setHasMore(bool hasMore) { m_hasMore = hasMore; }

    /// Both count bytes of the full text.
    uint64_t getNextChunkStartIndex() const { return m_nextChunkStartIndex; }
    void setNextChunkStartIndex(uint64_t index) { m_nextChunkStartIndex = index; }
    uint64_t getRemainingSize() const { return m_remainingSize; }
    void setRemainingSize(uint64_t remainingSize) { m_remainingSize = remainingSize; }

    bool getTextReadOnly() const { return m_textReadOnly; }
    void setTextReadOnly(bool textReadOnly) { m_textReadOnly = textReadOnly; }
    DocumentSyntax getDocumentSyntax() const { return m_documentSyntax; }
    void setDocumentSyntax(DocumentSyntax documentSyntax) { m_documentSyntax = documentSyntax; }

    /// The filters of a file dialog, separated by ";;".
    const std::string& getFileExtensionFilters() const { return m_fileFilters; }
    void setFileExtensionFilter(std::string filters) { m_fileFilters = std::move(filters); }
    void setFileExtensionFilter(const std::list<FileExtension::DefaultFileExtension>& kinds)
    {
        m_fileFilters = FileExtension::toFilterString(kinds);
    }
    void setFileExtensionFilter(std::initializer_list<FileExtension::DefaultFileExtension> kinds)
    {
        m_fileFilters = FileExtension::toFilterString(kinds);
    }

private:
    friend struct json::FieldTable<TextEditorCfg>;

    std::string m_plainText;
    bool m_isChunk = false;
    bool m_hasMore = false;
    uint64_t m_nextChunkStartIndex = 0;
    uint64_t m_remainingSize = 0;
    bool m_textReadOnly = false;
    DocumentSyntax m_documentSyntax = DocumentSyntax::Plain;
    std::string m_fileFilters = FileExtension::toFilterString(FileExtension::AllFiles);
};

} // namespace bv
