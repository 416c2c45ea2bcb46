/*
 * Keeps a list of distinct tags as entries in a wrapping frame, with a combo box below for input.
 * Return passes the typed text to `addTag`, which creates an entry, makes the tag an option and
 * signals; an entry's button leads back to `removeTag`. The tags are stored in the entries alone,
 * so `m_entries` and the layout must change together.
 */
#include "BVWidgets/Inputs/TagListWidget.h"

#include "BVWidgets/Controls/ComboBox.h"
#include "BVWidgets/Inputs/TagListEntry.h"
#include "BVWidgets/Layouts/FlowLayout.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>

namespace bv {

TagListWidget::TagListWidget(QWidget* parent) : QFrame(parent), m_input(new ComboBox(this))
{
    auto* tagFrame = new QFrame(this);
    tagFrame->setObjectName("TagListWidgetTagFrame");
    tagFrame->setFrameShape(QFrame::Box);
    m_tagLayout = new FlowLayout(tagFrame);

    m_input->setEditable(true);
    // Otherwise Qt would insert the typed text itself on Return; here `addOption` does it.
    m_input->setInsertPolicy(QComboBox::NoInsert);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tagFrame, 1);
    layout->addWidget(m_input);
    connect(m_input, &ComboBox::returnPressed, this, &TagListWidget::slotAddTagFromInput);
}

void TagListWidget::addTag(const QString& tag)
{
    // The comparison is exact, so "Red" and "red" are two tags; a duplicate is dropped without a
    // signal.
    if (getTags().contains(tag))
        return;
    auto* entry = new TagListEntry(this);
    entry->setText(tag);
    m_tagLayout->addWidget(entry);
    m_entries.append(entry);
    connect(entry, &TagListEntry::removeRequested, this, &TagListWidget::removeTag);
    addOption(tag);
    Q_EMIT tagsChanged();
}

QStringList TagListWidget::getTags() const
{
    QStringList tags;
    for (const TagListEntry* entry : m_entries)
        tags.append(entry->getText());
    return tags;
}

void TagListWidget::setTags(const QStringList& tags)
{
    {
        // `clear` and `addTag` would signal for themselves; the block must end before the one
        // signal below.
        const QSignalBlocker quiet(this);
        clear();
        for (const QString& tag : tags)
            addTag(tag);
    }
    Q_EMIT tagsChanged();
}

void TagListWidget::clear()
{
    for (TagListEntry* entry : std::exchange(m_entries, {}))
        discard(entry);
    m_input->clear();
    Q_EMIT tagsChanged();
}

void TagListWidget::addOption(const QString& option)
{
    if (m_input->findText(option) >= 0)
        return;

    // A combo box makes its first item the current one, which nobody has chosen.
    const int current = m_input->currentIndex();
    // Restored last, because `setCurrentIndex` can replace the edit text with the item's.
    const QString typed = m_input->currentText();
    m_input->addItem(option);
    m_input->setCurrentIndex(current);
    m_input->setEditText(typed);
}

void TagListWidget::addOptions(const QStringList& options)
{
    for (const QString& option : options)
        addOption(option);
}

bool TagListWidget::isEditable() const
{
    return m_input->isEditable();
}

void TagListWidget::setEditable(bool editable)
{
    m_input->setEditable(editable);
    // Turning editing on gives the combo box a new line edit, which lacks the placeholder.
    setPlaceholderText(getPlaceholderText());
}

QString TagListWidget::getPlaceholderText() const
{
    return m_input->placeholderText();
}

void TagListWidget::setPlaceholderText(const QString& text)
{
    // With no item chosen, Qt selects the first one when the placeholder becomes empty.
    const int current = m_input->currentIndex();
    m_input->setPlaceholderText(text);
    m_input->setCurrentIndex(current);
    if (m_input->isEditable())
        m_input->lineEdit()->setPlaceholderText(text);
}

void TagListWidget::removeTag(const QString& tag)
{
    if (const qsizetype index = getTags().indexOf(tag); index >= 0) {
        discard(m_entries.takeAt(index));
        Q_EMIT tagsChanged();
    }
}

void TagListWidget::slotAddTagFromInput()
{
    const QString tag = m_input->currentText();
    if (tag.isEmpty())
        return;
    addTag(tag);
    m_input->setCurrentIndex(-1);
    // Needed besides the index: if that was -1 already, the typed text would stay.
    m_input->clearEditText();
}

// Expects an entry already taken out of `m_entries`. It lives on until the event loop deletes it,
// so it is disconnected and hidden at once.
void TagListWidget::discard(TagListEntry* entry)
{
    entry->disconnect(this);
    entry->hide();
    m_tagLayout->removeWidget(entry);
    entry->deleteLater(); // Its own button may be the caller.
}

} // namespace bv
