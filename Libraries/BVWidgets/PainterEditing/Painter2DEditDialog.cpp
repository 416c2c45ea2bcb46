/*
 * Lets the user edit a painter on a page that suits its kind, beside a preview. A page is built
 * from a painter and can create one again; m_painter holds the latest result. Choosing another
 * kind replaces the page through applyPainter, while edits within a page arrive as valueChanged.
 * Both lead to slotUpdate, which refreshes the painter and the preview, marks the dialog as
 * changed and tells listeners.
 */
#include "BVWidgets/PainterEditing/Painter2DEditDialog.h"

#include "BVCore/Logging/Log.h"
#include "BVGui/Painters/FillPainter2D.h"
#include "BVGui/Painters/LinearGradientPainter2D.h"
#include "BVGui/Painters/Painter2DFactory.h"
#include "BVGui/Painters/RadialGradientPainter2D.h"
#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVWidgets/Colors/Painter2DPreview.h"
#include "BVWidgets/Controls/ComboBox.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Inputs/DoubleSpinBox.h"
#include "BVWidgets/Inputs/SpinBox.h"
#include "BVWidgets/PainterEditing/Painter2DEditDialogFillEntry.h"
#include "BVWidgets/PainterEditing/Painter2DEditDialogLinearGradientEntry.h"
#include "BVWidgets/PainterEditing/Painter2DEditDialogRadialGradientEntry.h"
#include "BVWidgets/PainterEditing/Painter2DEditDialogReferenceEntry.h"

#include <QBoxLayout>
#include <QScrollArea>

namespace bv {

namespace {

struct PainterKind {
    const char* factoryKey;
    const char* text;
    Painter2DDialogFilter::PainterType filterType;
};

// The selector lists the kinds in this order. A new kind also needs a branch in applyPainter, or
// it could be chosen without getting a page.
constexpr PainterKind editablePainterKinds[] = {
    {FillPainter2D::factoryKey, "Fill", Painter2DDialogFilter::Fill},
    {LinearGradientPainter2D::factoryKey, "Linear", Painter2DDialogFilter::LinearGradient},
    {RadialGradientPainter2D::factoryKey, "Radial", Painter2DDialogFilter::RadialGradient},
    {StyleRefPainter2D::factoryKey, "Style Reference", Painter2DDialogFilter::StyleRef},
};

} // namespace

Painter2DEditDialog::Painter2DEditDialog(const Painter2DDialogFilter& filter, const Painter2D* painter, QWidget* parent)
    : Dialog(parent), m_filter(filter), m_painter(painter ? painter->createCopy() : std::make_unique<FillPainter2D>())
{
    createWidgets();
    offerKinds();
    // The result is -1 for a kind outside the table, since offerKinds adds even the painter's own
    // kind only from there.
    const int current = m_kindSelector->findData(QString::fromStdString(m_painter->getFactoryKey()));
    if (current >= 0)
        m_kindSelector->setCurrentIndex(current);
    else
        BV_LOG_ERROR("Unknown painter \"" + m_painter->getFactoryKey() + "\"");

    // The page reads from m_painter, so it must be complete before previewEntry replaces that
    // object.
    applyPainter(*m_painter);
    previewEntry();
    // Connected last, because selecting the initial kind would otherwise run slotTypeChanged,
    // which puts a default painter in place of the given one and marks the dialog as changed.
    connect(m_kindSelector, &ComboBox::currentTextChanged, this, &Painter2DEditDialog::slotTypeChanged);
}

void Painter2DEditDialog::slotTypeChanged()
{
    const std::string key = m_kindSelector->currentData().toString().toStdString();
    // An unknown key yields no painter and leaves the current page in place. The settings of the
    // old kind are not carried over to the new one.
    if (const std::unique_ptr<Painter2D> painter = Painter2DFactory::instance().createFromKey(key)) {
        applyPainter(*painter);
        slotUpdate();
    }
}

void Painter2DEditDialog::slotConfirm()
{
    const auto refuse = [this](QWidget& field, const QString& reason) {
        m_refusal->setText(reason);
        m_refusal->show();
        field.setFocus(Qt::OtherFocusReason);
    };
    // The search covers the whole dialog, so it finds the fields of whichever page is shown. It
    // stops at the first refused field, and all whole-number fields come before the decimal ones.
    for (SpinBox* field : findChildren<SpinBox*>()) {
        if (const QString reason = field->getInputErrorText(); !reason.isEmpty())
            return refuse(*field, reason);
    }
    for (DoubleSpinBox* field : findChildren<DoubleSpinBox*>()) {
        if (const QString reason = field->getInputErrorText(); !reason.isEmpty())
            return refuse(*field, reason);
    }
    closeDialog(m_changed ? Ok : Cancel);
}

void Painter2DEditDialog::slotUpdate()
{
    // An edit withdraws the last refusal, as it may have cured the cause; the next confirmation
    // checks the fields afresh.
    m_refusal->hide();
    previewEntry();
    m_changed = true;
    Q_EMIT painterChanged();
}

void Painter2DEditDialog::createWidgets()
{
    auto* content = new QWidget;
    m_kindSelector = new ComboBox(content);
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(new Label("Type:", content));
    kindRow->addWidget(m_kindSelector, 1);
    m_contentLayout = new QVBoxLayout(content);
    m_contentLayout->addLayout(kindRow);
    // The stretch stays the last item and takes up spare height, which keeps the page at the top.
    m_contentLayout->addStretch(1);

    auto* scrollArea = new QScrollArea(this);
    scrollArea->setMinimumWidth(300);
    scrollArea->setWidgetResizable(true);
    // The scroll area takes ownership of the content, which was created without a parent.
    scrollArea->setWidget(content);

    m_preview = new Painter2DPreview(this);
    m_preview->setMinimumSize(48, 48);
    m_preview->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_preview->setMaintainAspectRatio(true);

    auto* columns = new QHBoxLayout;
    columns->addWidget(scrollArea);
    columns->addWidget(m_preview, 1);

    m_refusal = new Label(this);
    m_refusal->setTextFormat(Qt::PlainText);
    m_refusal->setWordWrap(true);
    m_refusal->hide();

    auto* confirmButton = new PushButton("Confirm", this);
    confirmButton->setDefault(true);
    // A click leaves the focus in the field, whose refused text would otherwise give way to the value before it.
    confirmButton->setFocusPolicy(Qt::TabFocus);
    connect(confirmButton, &PushButton::clicked, this, &Painter2DEditDialog::slotConfirm);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(m_refusal);
    layout->addWidget(confirmButton);
    generateDefaultButtons({Cancel}, layout);
    setMinimumSize(600, 600);
}

void Painter2DEditDialog::offerKinds()
{
    for (const PainterKind& kind : editablePainterKinds) {
        // The painter's own kind is offered even against the filter: if that allows just fills and
        // the painter is a linear gradient, the list holds "Fill" and "Linear". The key stored
        // with each text is what slotTypeChanged reads back.
        if (m_filter.getPainterTypes().has(kind.filterType) || m_painter->getFactoryKey() == kind.factoryKey)
            m_kindSelector->addItem(kind.text, QString(kind.factoryKey));
    }
}

void Painter2DEditDialog::applyPainter(const Painter2D& painter)
{
    // The old page goes before the new one is built. This is reached from the constructor and the
    // selector's signal, not from a signal of the page, so no page is destroyed while it is
    // emitting.
    m_entry.reset();
    QWidget* content = m_contentLayout->parentWidget();
    const std::string key = painter.getFactoryKey();
    if (key == FillPainter2D::factoryKey) {
        m_entry = std::make_unique<Painter2DEditDialogFillEntry>(&painter, content);
    } else if (key == LinearGradientPainter2D::factoryKey) {
        m_entry = std::make_unique<Painter2DEditDialogLinearGradientEntry>(&painter, content);
    } else if (key == RadialGradientPainter2D::factoryKey) {
        m_entry = std::make_unique<Painter2DEditDialogRadialGradientEntry>(&painter, content);
    } else if (key == StyleRefPainter2D::factoryKey) {
        m_entry = std::make_unique<Painter2DEditDialogReferenceEntry>(m_filter, &painter, content);
    } else {
        // No page is left now, so createPainter returns null and previewEntry keeps m_painter as
        // it is.
        BV_LOG_ERROR("Unknown painter type: \"" + key + "\"");
        return;
    }
    // Index 1 lies between the kind row at 0 and the stretch.
    m_contentLayout->insertWidget(1, m_entry->getRootWidget());
    connect(m_entry.get(), &Painter2DEditDialogEntry::valueChanged, this, &Painter2DEditDialog::slotUpdate);
}

void Painter2DEditDialog::previewEntry()
{
    if (m_entry) {
        // The page builds a new painter each time, and the assignment destroys the one before, so
        // pointers from currentPainter do not outlast an edit.
        m_painter = m_entry->createPainter();
        m_preview->setFromPainter(m_painter.get());
    }
}

} // namespace bv
