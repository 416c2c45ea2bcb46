/*
 * Offers the names of the filter's colour style references in a sorted combo box and turns the
 * chosen name into a reference painter. The text itself is the link between the two: the
 * constructor writes names with toString, and createPainter parses the current one back, so both
 * conversions must agree.
 */
#include "BVWidgets/PainterEditing/Painter2DEditDialogReferenceEntry.h"

#include "BVCore/Logging/Log.h"
#include "BVGui/Painters/StyleRefPainter2D.h"

namespace bv {

Painter2DEditDialogReferenceEntry::Painter2DEditDialogReferenceEntry(const Painter2DDialogFilter& filter,
                                                                     const Painter2D* painter, QWidget* parent)
    : m_names(new ComboBox(parent))
{
    QStringList names;
    for (const ColorStyleValueEntry entry : filter.getStyleReferences())
        names.append(QString::fromStdString(toString(entry)));
    names.sort();
    m_names->addItems(names);

    if (const auto* reference = dynamic_cast<const StyleRefPainter2D*>(painter)) {
        m_names->setCurrentText(QString::fromStdString(toString(reference->getReferenceKey())));
    } else if (names.isEmpty()) {
        BV_LOG_WARNING("No color style references whitelisted. Disabling selection...");
        m_names->setEnabled(false);
    }
    // Connected last, so that filling the list and preselecting a name are not reported as changes
    // by the user.
    connect(m_names.get(), &ComboBox::currentTextChanged, this, &Painter2DEditDialogEntry::slotValueChanged);
}

std::unique_ptr<Painter2D> Painter2DEditDialogReferenceEntry::createPainter() const
{
    return std::make_unique<StyleRefPainter2D>(stringToColorStyleValueEntry(m_names->currentText().toStdString()));
}

} // namespace bv
