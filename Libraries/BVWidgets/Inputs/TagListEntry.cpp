/*
 * Shows a tag's text beside a small button whose click only emits `removeRequested` with that
 * text, so that whoever listens removes the entry.
 */
#include "BVWidgets/Inputs/TagListEntry.h"

#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/ToolButton.h"
#include "BVWidgets/Style/IconManager.h"

#include <QHBoxLayout>
#include <Qt>

namespace bv {

TagListEntry::TagListEntry(QWidget* parent) : QFrame(parent), m_label(new Label(this))
{
    setFrameStyle(QFrame::Box | QFrame::Raised);
    // Keeps a tag that looks like HTML from being rendered as rich text.
    m_label->setTextFormat(Qt::PlainText);
    auto* button = new ToolButton(IconManager::getIcon("Button/RemoveTag.png"), QString(), this);
    button->setFixedSize(16, 16);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(m_label, 1);
    layout->addWidget(button);
    // Reads the text at the click, so a later `setText` is taken into account.
    connect(button, &ToolButton::clicked, this, [this] { Q_EMIT removeRequested(getText()); });
}

QString TagListEntry::getText() const
{
    return m_label->text();
}

void TagListEntry::setText(const QString& text)
{
    m_label->setText(text);
}

} // namespace bv
