/*
 * Builds a dialog that narrows a list of library models by source and metadata filters, then lets
 * the user choose a model and a version and see its metadata. Changes flow one way: a filter or
 * the source rebuilds the names, a new name refills the versions, and a new version rebuilds the
 * info rows. m_listedModels mirrors the name box shifted by one entry, so the two must be rebuilt
 * together. The confirmed choice that the getters return is written only in slotConfirm.
 */
#include "BVWidgets/Dialogs/ModelLibraryDialog.h"

#include "BVWidgets/Base/ToolTipHandler.h"
#include "BVWidgets/Controls/ComboBox.h"
#include "BVWidgets/Controls/ComboButton.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Inputs/PlainTextEdit.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QScrollArea>
#include <algorithm>
#include <map>

namespace bv {

namespace {

constexpr const char* allModelSources = "All";

QString getOriginText(LibraryModel::ModelOrigin origin)
{
    return QString::fromStdString(LibraryModel::modelOriginToString(origin));
}

Label* createKeyLabel(const std::string& key)
{
    auto* label = new Label(QString::fromStdString(key));
    // Plain text keeps a key that looks like markup from being rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QWidget* createMetaDataField(const std::string& key, const QString& value)
{
    if (key == "Description" || key == "description") {
        auto* text = new PlainTextEdit;
        text->setPlainText(value);
        text->setReadOnly(true);
        return text;
    }
    auto* line = new LineEdit(value);
    line->setReadOnly(true);
    // A value wider than the field shows its beginning instead of its end.
    line->setCursorPosition(0);
    return line;
}

} // namespace

ModelLibraryDialog::ModelLibraryDialog(ModelLibraryDialogCfg config, QWidget* parent)
    : Dialog(config, parent), m_config(std::move(config))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    layout->addWidget(createFilterBox());
    layout->addLayout(createChoiceRows());
    layout->addWidget(createInfoArea(), 1);

    auto* okButton = new PushButton("OK", this);
    okButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    generateDefaultButtons({Cancel}, buttons);
    layout->addLayout(buttons);

    connect(okButton, &PushButton::clicked, this, &ModelLibraryDialog::slotConfirm);
    connect(m_sourceButton, &ComboButton::selectedItemChanged, this, &ModelLibraryDialog::updateNameEdit);
    connect(m_nameBox, &ComboBox::currentIndexChanged, this, &ModelLibraryDialog::slotModelChanged);
    connect(m_versionBox, &ComboBox::currentIndexChanged, this, &ModelLibraryDialog::slotVersionChanged);
    // Fills the lists once all widgets and connections exist. With no model chosen yet it also
    // runs slotModelChanged, which leaves the info box empty and hidden.
    updateNameEdit();
}

const LibraryModel* ModelLibraryDialog::getSelectedModel() const
{
    // The first item is the empty one.
    const int index = m_nameBox->currentIndex() - 1;
    // Entry 1 maps to m_listedModels[0]. The empty entry gives -1 and a box without a current
    // entry gives -2, and both return null.
    return index >= 0 && index < std::ssize(m_listedModels) ? m_listedModels[index] : nullptr;
}

void ModelLibraryDialog::slotConfirm()
{
    // A text typed over the chosen name must not confirm that model.
    const LibraryModel* model = getSelectedModel();
    if (!model || m_nameBox->currentText() != m_nameBox->itemText(m_nameBox->currentIndex())) {
        ToolTipHandler::showToolTip(m_nameBox->mapToGlobal(QPoint(0, m_nameBox->height())),
                                    "Please select a valid model");
        return;
    }
    m_selectedName = model->getName();
    m_selectedOwner = model->getOwner();
    // Without versions currentData() is an invalid QVariant, which converts to 0.
    m_selectedVersion = m_versionBox->currentData().toLongLong();
    closeOk();
}

void ModelLibraryDialog::slotModelChanged()
{
    // clear() and addItem() would otherwise run slotVersionChanged for a half-filled list; the one
    // call at the end replaces them.
    const QSignalBlocker silence(m_versionBox);
    m_versionBox->clear();
    if (const LibraryModel* model = getSelectedModel()) {
        for (const qlonglong version : model->getVersions())
            m_versionBox->addItem(QString::number(version), version);
    }
    slotVersionChanged();
}

void ModelLibraryDialog::slotVersionChanged()
{
    const LibraryModel* model = getSelectedModel();
    // A model without versions shows no info, not even its own metadata.
    if (!model || m_versionBox->count() == 0) {
        showInfo({}, {});
        return;
    }
    // Details of the chosen version win; a version without an entry falls back to the metadata and
    // owner of the model.
    const auto details = model->getVersionDetails().find(m_versionBox->currentData().toLongLong());
    if (details != model->getVersionDetails().end())
        showInfo(details->second.metaData, details->second.owner);
    else
        showInfo(model->getMetaData(), model->getOwner());
}

QWidget* ModelLibraryDialog::createFilterBox()
{
    auto* box = new QGroupBox("Filter", this);
    auto* rows = new QGridLayout(box);
    rows->setColumnStretch(1, 1);
    for (const std::string& key : m_config.getFilters()) {
        const int row = static_cast<int>(m_filterRows.size());
        auto* edit = new LineEdit(box);
        rows->addWidget(createKeyLabel(key), row, 0);
        rows->addWidget(edit, row, 1);
        m_filterRows.push_back({key, edit});
        connect(edit, &LineEdit::textChanged, this, &ModelLibraryDialog::updateNameEdit);
    }
    box->setHidden(m_filterRows.empty());
    return box;
}

QLayout* ModelLibraryDialog::createChoiceRows()
{
    // updateNameEdit compares the chosen text with getOriginText, so the entries must come from
    // the same function.
    const QStringList sources{allModelSources, getOriginText(LibraryModel::Custom),
                              getOriginText(LibraryModel::BuiltIn)};
    m_sourceButton = new ComboButton(allModelSources, sources, this);
    m_nameBox = new ComboBox(this);
    m_nameBox->setEditable(true);
    // Typed text must not become an entry, since an extra entry would have no counterpart in
    // m_listedModels.
    m_nameBox->setInsertPolicy(QComboBox::NoInsert);
    m_versionBox = new ComboBox(this);
    m_versionBox->setFixedWidth(120);

    auto* rows = new QGridLayout;
    rows->setSpacing(8);
    rows->addWidget(new Label("Name:", this), 0, 0, Qt::AlignVCenter);
    rows->addWidget(m_sourceButton, 0, 1, Qt::AlignVCenter);
    rows->addWidget(m_nameBox, 0, 2, Qt::AlignVCenter);
    rows->addWidget(new Label("Version:", this), 1, 0, Qt::AlignVCenter);
    rows->addWidget(m_versionBox, 1, 1, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    rows->setColumnStretch(2, 1);
    return rows;
}

QWidget* ModelLibraryDialog::createInfoArea()
{
    auto* content = new QWidget;
    m_infoBox = new QGroupBox("Info", content);
    m_infoRows = new QGridLayout(m_infoBox);
    m_infoRows->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins({});
    layout->addWidget(m_infoBox);
    layout->addStretch(1);

    auto* area = new QScrollArea(this);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    // setWidget() turns on the background fill of the content, so this must follow it.
    content->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    return area;
}

bool ModelLibraryDialog::passesFilters(const LibraryModel& model) const
{
    // An empty filter accepts every model. A filled one needs the key to exist and its value to
    // contain the text, ignoring case, so "amp" accepts "PreAmplifier".
    return std::ranges::all_of(m_filterRows, [&model](const FilterRow& filter) {
        const QString text = filter.edit->text();
        return text.isEmpty() ||
               (model.hasMetaDataValue(filter.key) &&
                QString::fromStdString(model.getMetaDataValue(filter.key)).contains(text, Qt::CaseInsensitive));
    });
}

void ModelLibraryDialog::updateNameEdit()
{
    // Must be read before the clearing below, as it depends on the current entry and on
    // m_listedModels.
    const LibraryModel* chosen = getSelectedModel();
    const QString source = m_sourceButton->getText();
    // Rebuilding moves the current entry several times; without the blocker each move would run
    // slotModelChanged.
    const QSignalBlocker silence(m_nameBox);
    m_listedModels.clear();
    m_nameBox->clear();
    m_nameBox->addItem({});
    for (const LibraryModel& model : m_config.getModels()) {
        const QString origin = getOriginText(model.getModelOrigin());
        if ((source != allModelSources && source != origin) || !passesFilters(model))
            continue;
        // Points into the models of m_config, which must therefore stay unchanged while the dialog
        // lives.
        m_listedModels.push_back(&model);
        m_nameBox->addItem(QString::fromStdString(model.getName()) +
                           (source == allModelSources ? " [" + origin + "]" : ""));
        if (&model == chosen)
            m_nameBox->setCurrentIndex(m_nameBox->count() - 1);
    }
    // When the chosen model is still listed, its versions and info are left alone, so the chosen
    // version survives a filter change. Otherwise this call stands in for the blocked signal.
    if (!chosen || getSelectedModel() != chosen)
        slotModelChanged();
}

void ModelLibraryDialog::showInfo(const LibraryModel::MetaData& metaData, const std::string& owner)
{
    // Deleting a widget also takes it out of the grid, so the rows can start at 0 again.
    qDeleteAll(m_infoBox->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    int rowCount = 0;
    const auto addRow = [&](const std::string& key, const std::string& value) {
        m_infoRows->addWidget(createKeyLabel(key), rowCount, 0, Qt::AlignTop);
        m_infoRows->addWidget(createMetaDataField(key, QString::fromStdString(value)), rowCount++, 1);
    };
    for (const auto& [key, value] : std::map(metaData.begin(), metaData.end()))
        addRow(key, value);
    if (!owner.empty())
        addRow("Owner", owner);
    m_infoBox->setVisible(rowCount > 0);
}

} // namespace bv
