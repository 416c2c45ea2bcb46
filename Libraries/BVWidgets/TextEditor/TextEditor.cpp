/*
 * Sets up the editor and manages its content: loading whole texts or chunks, saving, locking and
 * the labels that offer more text. The document's modified flag is the only record of unsaved
 * changes, so each path that loads text sets it deliberately. While text is loaded the editor's
 * signals are blocked, and the slots that normally follow them are called by hand. A host receives
 * a request such as loadMoreRequested and answers through setupFromConfig, which either appends a
 * chunk or replaces the text.
 */
#include "BVWidgets/TextEditor/TextEditor.h"

#include "BVCore/Logging/Log.h"
#include "BVGui/Types/Alignment.h"
#include "BVGui/Views/TextEditorCfg.h"
#include "BVWidgets/Base/Positioning.h"
#include "BVWidgets/Style/GlobalColorStyle.h"
#include "BVWidgets/TextEditor/TextEditorLineNumberArea.h"
#include "BVWidgets/TextEditor/TextEditorLoadLabels.h"

#include <QIODevice>
#include <QKeySequence>
#include <QResizeEvent>
#include <QSaveFile>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <Qt>
#include <utility>

namespace bv {

TextEditor::TextEditor(QWidget* parent)
    : PlainTextEdit(parent), m_lineNumberArea(new TextEditorLineNumberArea(this)),
      m_loadLabels(new TextEditorLoadLabels(this))
{
    setObjectName("BV_TextEditor");
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setMinimumSize(200, 100);

    QFont codeFont = font();
    codeFont.setFamily("Consolas");
    codeFont.setFixedPitch(true);
    codeFont.setStyleHint(QFont::Monospace);
    setFont(codeFont);
    updateTabStops();

    // The context limits the shortcuts to an editor that has the focus itself or in a child, so
    // several editors in one window do not compete for the same keys.
    new QShortcut(QKeySequence("Ctrl+S"), this, this, &TextEditor::slotSaveRequested, Qt::WidgetWithChildrenShortcut);
    new QShortcut(QKeySequence("Ctrl+F"), this, this, &TextEditor::slotFindRequested, Qt::WidgetWithChildrenShortcut);
    new QShortcut(QKeySequence("Ctrl+D"), this, this, &TextEditor::slotDuplicateLine, Qt::WidgetWithChildrenShortcut);

    // The connections are made only below, so the first state has to be set directly.
    slotUpdateLineNumberAreaWidth();
    slotHighlightCurrentLine();

    connect(m_loadLabels, &TextEditorLoadLabels::showMoreClicked, this, &TextEditor::slotShowMore);
    connect(m_loadLabels, &TextEditorLoadLabels::showAllClicked, this, &TextEditor::slotShowAll);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TextEditor::slotUpdateLabelsPosition);
    connect(this, &TextEditor::blockCountChanged, this, &TextEditor::slotUpdateLineNumberAreaWidth);
    connect(this, &TextEditor::updateRequest, this, &TextEditor::slotUpdateLineNumberArea);
    connect(this, &TextEditor::cursorPositionChanged, this, &TextEditor::slotHighlightCurrentLine);
    connect(this, &TextEditor::selectionChanged, this, &TextEditor::slotSelectionChanged);
    connect(&GlobalColorStyle::instance(), &GlobalColorStyle::currentStyleChanged, this,
            &TextEditor::slotCurrentColorStyleChanged);
}

TextEditor::~TextEditor()
{
    // The highlighter takes its formats back as it ends, which is no change of the text.
    const QSignalBlocker quiet(this);
    // Done here and not left to the member's destructor, which would run after the blocker has
    // ended.
    m_highlighter.reset();
}

void TextEditor::setupFromConfig(const TextEditorCfg& config, bool overrideContent)
{
    // Read before anything is loaded, as the end of the method compares against it.
    const bool wasChanged = getContentChanged();
    QSignalBlocker quiet(this);
    m_fileExtensionFilter = config.getFileExtensionFilters();
    m_nextChunkStartIndex = config.getNextChunkStartIndex();
    m_hasMoreToLoad = config.getHasMore();
    m_loadLabels->setRemainingSize(config.getRemainingSize());

    // New text is highlighted as it arrives, so only new rules need another pass over the whole document.
    if (std::exchange(m_syntax, config.getDocumentSyntax()) != m_syntax || !m_highlighter)
        updateDocumentSyntax();

    if (overrideContent) {
        // Without the carriage returns the text can be compared with toPlainText, which separates
        // lines by '\n' alone.
        const QString text = QString::fromStdString(config.getPlainText()).remove('\r');
        if (config.getIsChunk()) {
            // An equal text is not set again, which preserves the cursor, the undo history and the
            // modified flag.
            appendChunk(text);
        } else if (text != toPlainText()) {
            setPlainText(text);
            // setPlainText leaves the content marked as changed, while loaded text counts as
            // saved.
            setContentSaved();
        }
    }
    m_documentReadOnly = config.getTextReadOnly();
    // Either reason is enough to make the editor read-only, so unlocking does not open a document
    // that is read-only itself.
    setReadOnly(m_documentReadOnly || m_locked);
    slotHighlightCurrentLine();
    slotUpdateLabelsPosition();

    // New content is no edit, but whoever marks the text as unsaved must hear that it no longer is.
    quiet.unblock();
    if (wasChanged && !getContentChanged())
        Q_EMIT modificationChanged(false);
}

void TextEditor::setLocked(bool locked)
{
    m_locked = locked;
    setReadOnly(m_documentReadOnly || m_locked);
    // The mark of the current line belongs to editing.
    slotHighlightCurrentLine();
}

void TextEditor::setPlainText(const QString& text)
{
    {
        // The blocker restores the state it found. Called from setupFromConfig, the signals
        // therefore stay blocked after this scope.
        const QSignalBlocker quiet(this);
        PlainTextEdit::setPlainText(text);
        document()->clearUndoRedoStacks();
        // Clearing the flag first makes setContentChanged below a real transition, so
        // modificationChanged is sent even if the old content was already unsaved.
        setContentSaved();
        slotUpdateLineNumberAreaWidth();
        slotHighlightCurrentLine();
        slotUpdateLabelsPosition();
    }
    setContentChanged();
}

QString TextEditor::toPlainText() const
{
    // The raw text holds Unicode separators between blocks and at soft line breaks. Both become
    // '\n'.
    return document()->toRawText().replace(QChar::ParagraphSeparator, '\n').replace(QChar::LineSeparator, '\n');
}

bool TextEditor::saveToFile(const QString& path) const
{
    // QSaveFile writes to a temporary file and replaces the target only in commit. After a failed
    // or short write the existing file remains as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        BV_LOG_ERROR("Failed to open file for writing: \"" + path.toStdString() + '"');
        return false;
    }
    const QByteArray bytes = toPlainText().toUtf8();
    return file.write(bytes) == bytes.size() && file.commit();
}

void TextEditor::setNoMoreDataAvailable()
{
    m_hasMoreToLoad = false;
    m_nextChunkStartIndex = 0;
    slotUpdateLabelsPosition();
}

void TextEditor::setFileExtensionFilter(const std::list<FileExtension::DefaultFileExtension>& kinds)
{
    m_fileExtensionFilter = FileExtension::toFilterString(kinds);
}

void TextEditor::slotSaveRequested()
{
    if (getContentChanged())
        Q_EMIT saveRequested();
}

void TextEditor::resizeEvent(QResizeEvent* event)
{
    // The base class lays out the viewport first, as the labels are placed by its geometry.
    PlainTextEdit::resizeEvent(event);
    slotUpdateLineNumberAreaWidth();
    slotUpdateLabelsPosition();
}

void TextEditor::showEvent(QShowEvent* event)
{
    PlainTextEdit::showEvent(event);
    slotUpdateLabelsPosition();
}

void TextEditor::slotUpdateLabelsPosition()
{
    if (m_hasMoreToLoad) {
        const QSize size = m_loadLabels->sizeHint();
        // The viewport's geometry is in the editor's coordinates and leaves out the scroll bar, so
        // the labels do not cover it.
        m_loadLabels->setGeometry(
            Positioning::calculateChildRect(viewport()->geometry(), size, Alignment::BottomRight));
        m_loadLabels->raise();
    }
    m_loadLabels->setVisible(m_hasMoreToLoad);
}

void TextEditor::appendChunk(const QString& text)
{
    // Inserting marks the document as modified. The earlier state is put back below, so that edits
    // made before the chunk arrived still count as unsaved.
    const bool wasChanged = getContentChanged();
    // A cursor of its own appends at the end without replacing the user's selection. The visible
    // cursor is then moved behind the new text.
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
    setTextCursor(end);

    // Undoing the chunk would leave a gap in the text that is saved.
    document()->clearUndoRedoStacks();
    setContentSaved();
    document()->setModified(wasChanged);
    // setupFromConfig has blocked the signal for a changed block count, so the width is updated by
    // hand.
    slotUpdateLineNumberAreaWidth();
}

} // namespace bv
