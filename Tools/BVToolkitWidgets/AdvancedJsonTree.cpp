/*
 * Shows a JSON document in a read-only tree and connects the row of controls below to it. A
 * document goes two ways: into the tree, on which the filter and the expand buttons work, and into
 * a kept copy, from which the export is written. A filter therefore does not thin out the exported
 * file. Typing goes through a timer before it reaches the tree.
 */
#include "BVToolkitWidgets/AdvancedJsonTree.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/JsonTree/JsonTreeWidget.h"
#include "BVWidgets/JsonTree/JsonTreeWidgetNode.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QSaveFile>
#include <QScrollArea>
#include <QVBoxLayout>

namespace bv {

AdvancedJsonTree::AdvancedJsonTree(QWidget* parent) : QWidget(parent), m_filterTimer(this)
{
    auto* layout = new QVBoxLayout(this);
    auto* scrollArea = new QScrollArea(this);
    scrollArea->setWidgetResizable(true);
    m_tree = new JsonTreeWidget(scrollArea);
    m_tree->setReadOnly(true);
    scrollArea->setWidget(m_tree);
    layout->addWidget(scrollArea, 1);

    auto* row = new QHBoxLayout;
    layout->addLayout(row, 0);
    auto* expandButton = new PushButton("Expand All", this);
    auto* collapseButton = new PushButton("Collapse All", this);
    m_filterEdit = new LineEdit(this);
    m_filterEdit->setPlaceholderText("Filter...");
    m_filterEdit->setMinimumWidth(150);
    auto* exportButton = new PushButton("Export", this);
    row->addWidget(expandButton);
    row->addWidget(collapseButton);
    row->addWidget(new Label("Filter:", this));
    row->addWidget(m_filterEdit);
    row->addWidget(new Label(this));
    row->addStretch(1);
    row->addWidget(exportButton);

    connect(m_tree, &JsonTreeWidget::nodeDoubleClicked, this, &AdvancedJsonTree::slotNodeDoubleClicked);
    connect(expandButton, &QPushButton::clicked, m_tree, &QTreeView::expandAll);
    connect(collapseButton, &QPushButton::clicked, m_tree, &QTreeView::collapseAll);
    connect(m_filterEdit, &QLineEdit::textChanged, this, &AdvancedJsonTree::slotFilterTextChanged);
    // exportToFile() is overloaded, so the version without a path has to be named for the
    // connection.
    connect(exportButton, &QPushButton::clicked, this, qOverload<>(&AdvancedJsonTree::exportToFile));

    // Each change of the text starts the 500 ms anew, so the tree is filtered once, half a second
    // after the last key.
    m_filterTimer.setInterval(500);
    m_filterTimer.setSingleShot(true);
    connect(&m_filterTimer, &QTimer::timeout, this, &AdvancedJsonTree::slotApplyFilter);
}

void AdvancedJsonTree::setFromJsonDocument(const JsonDocument& document)
{
    m_document = document;
    m_tree->setFromJsonDocument(document);
}

void AdvancedJsonTree::slotFilterTextChanged()
{
    // Also ends a wait begun in Delayed mode, which could otherwise filter a second time after an
    // immediate run.
    m_filterTimer.stop();
    switch (m_filterMode) {
    case Immediate: slotApplyFilter(); break;
    case Delayed: m_filterTimer.start(); break;
    default: BV_LOG(ERROR_LOG, "Unknown filter mode (" + std::to_string(static_cast<int>(m_filterMode)) + ")");
    }
}

void AdvancedJsonTree::slotApplyFilter()
{
    m_tree->filterItems(m_filterEdit->text());
}

void AdvancedJsonTree::slotNodeDoubleClicked(int column, JsonTreeWidgetNode* node)
{
    if (column != 1 || !node) {
        return;
    }
    QGuiApplication::clipboard()->setText(node->getValue(), QClipboard::Clipboard);
    BV_LOG(ERROR_LOG, "Copied value to clipboard: " + node->getValue().toStdString());
}

void AdvancedJsonTree::exportToFile()
{
    // An empty object or array is two characters long, "{}" or "[]", so a shorter text than three
    // has nothing to export.
    if (m_document.toJson().size() < 3) {
        return;
    }
    const QString path =
        QFileDialog::getSaveFileName(this, "Export Debug Info", QString(), "JSON Files (*.json);;All Files (*)");
    // The path is empty when the file dialog was cancelled.
    if (!path.isEmpty()) {
        exportToFile(path);
    }
}

bool AdvancedJsonTree::exportToFile(const QString& path) const
{
    // Beside the target first, so that a failed write leaves an existing file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        BV_LOG(ERROR_LOG, "Could not open file for writing: \"" + path.toStdString());
        return false;
    }
    const std::string text = m_document.toJson();
    // Only commit() puts the new file in the target's place. After a short write it is not
    // reached, and QSaveFile drops its temporary file on destruction.
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
        !file.commit()) {
        BV_LOG(ERROR_LOG, "Could not write file: \"" + path.toStdString() + "\": " + file.errorString().toStdString());
        return false;
    }
    return true;
}

} // namespace bv
