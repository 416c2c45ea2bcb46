#pragma once

#include "BVGui/Types/DocumentSyntax.h"
#include "BVGui/Types/FileExtension.h"
#include "BVWidgets/Export.h"
#include "BVWidgets/Inputs/PlainTextEdit.h"
#include "BVWidgets/Text/SyntaxHighlighter.h"

#include <QTextCursor>
#include <QTextEdit>
#include <list>
#include <memory>

namespace bv {

class TextEditorCfg;
class TextEditorLineNumberArea;
class TextEditorLoadLabels;
class TextEditorSearchPopup;

/// An editor for documents, with line numbers, syntax highlighting, a search (Ctrl+F) and zoom (Ctrl and the wheel).
///
/// It stores nothing itself: its host answers the requests to save (Ctrl+S) and to load more of a long text.
class BV_WIDGETS_EXPORT TextEditor : public PlainTextEdit {
    Q_OBJECT

public:
    explicit TextEditor(QWidget* parent = nullptr);
    ~TextEditor() override;

    /// Sends no signals. A chunk is appended, and is no edit: it cannot be undone, and leaves the modified state alone.
    virtual void setupFromConfig(const TextEditorCfg& config, bool overrideContent = true);

    /// Drops the undo history. The content then counts as changed, until setContentSaved.
    void setPlainText(const QString& text);

    /// Unlike Qt's, it keeps no-break spaces.
    QString toPlainText() const;

    bool getContentChanged() const { return document()->isModified(); }
    void setContentChanged() { document()->setModified(true); }
    void setContentSaved() { document()->setModified(false); }

    /// Read-only while locked, and afterwards as its document asks; the text stays selectable and scrollable.
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }

    /// Writes UTF-8, and leaves the modified state alone.
    bool saveToFile(const QString& path) const;

    bool hasMoreToLoad() const { return m_hasMoreToLoad; }
    void setNoMoreDataAvailable();
    uint64_t getNextChunkStartIndex() const { return m_nextChunkStartIndex; }
    void setNextChunkStartIndex(uint64_t index) { m_nextChunkStartIndex = index; }

    /// Tab inserts spaces up to the next multiple of this, or for 0 a tab character.
    int tabSpaces() const { return m_tabSpaces; }
    void setTabSpaces(int spaces) { m_tabSpaces = spaces; }

    /// Whether Return repeats the line's indentation.
    bool newLineWithSamePrefix() const { return m_newLineWithSamePrefix; }
    void setNewLineWithSamePrefix(bool enabled) { m_newLineWithSamePrefix = enabled; }

    /// Whether Ctrl+D duplicates the line.
    bool isDuplicateLineShortcutEnabled() const { return m_duplicateLineShortcut; }
    void setDuplicateLineShortcutEnabled(bool enabled) { m_duplicateLineShortcut = enabled; }

    /// The occurrences of the selected text are marked whenever the cursor moves, and with this on any new selection.
    bool isSameTextHighlightingEnabled() const { return m_sameTextHighlighting; }
    void setEnableSameTextHighlighting(bool enabled) { m_sameTextHighlighting = enabled; }

    /// Null until the first description or change of style.
    SyntaxHighlighter* getSyntaxHighlighter() const { return m_highlighter.get(); }

    /// For the host's file dialogs; see toFileDialogFilter.
    const std::string& getFileExtensionFilter() const { return m_fileExtensionFilter; }
    void setFileExtensionFilter(const std::string& filter) { m_fileExtensionFilter = filter; }
    void setFileExtensionFilter(const std::list<FileExtension::DefaultFileExtension>& kinds);

    int lineNumberAreaWidth() const;
    void lineNumberAreaPaintEvent(QPaintEvent* event);

Q_SIGNALS:
    void saveRequested();

    /// The host answers with setupFromConfig or setNoMoreDataAvailable.
    void loadMoreRequested(size_t nextChunkStartIndex);
    void loadAllRequested(size_t nextChunkStartIndex);

public Q_SLOTS:
    /// Only asks when the content has changed.
    void slotSaveRequested();
    void slotShowMore() { Q_EMIT loadMoreRequested(m_nextChunkStartIndex); }
    void slotShowAll() { Q_EMIT loadAllRequested(m_nextChunkStartIndex); }

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private Q_SLOTS:
    void slotUpdateLineNumberAreaWidth();
    void slotUpdateLineNumberArea(const QRect& rect, int dy);
    void slotHighlightCurrentLine();
    void slotFindRequested();
    void slotFindClosing();
    void slotDuplicateLine();
    void slotCurrentColorStyleChanged();
    void slotSelectionChanged();
    void slotUpdateLabelsPosition();

private:
    void appendChunk(const QString& text);
    void updateDocumentSyntax();
    void moveToLineStart(QTextCursor::MoveMode mode);
    QList<QTextEdit::ExtraSelection> findSameText() const;

    TextEditorSearchPopup* m_searchPopup = nullptr;
    int m_tabSpaces = 4;
    /// The document's own setting, which a lock leaves in place.
    bool m_documentReadOnly = false;
    bool m_locked = false;
    bool m_newLineWithSamePrefix = false;
    bool m_duplicateLineShortcut = false;
    bool m_sameTextHighlighting = false;
    TextEditorLineNumberArea* m_lineNumberArea;
    DocumentSyntax m_syntax = DocumentSyntax::Plain;
    std::unique_ptr<SyntaxHighlighter> m_highlighter;
    std::string m_fileExtensionFilter = FileExtension::toFilterString(FileExtension::AllFiles);
    bool m_hasMoreToLoad = false;
    TextEditorLoadLabels* m_loadLabels;
    uint64_t m_nextChunkStartIndex = 0;
};

} // namespace bv
