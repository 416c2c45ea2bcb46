#include "BVWidgets/TextEditor/TextEditorLoadLabels.h"

#include "BVGui/Views/TextEditorCfg.h"
#include "BVWidgets/Controls/InteractiveLabel.h"
#include "BVWidgets/Controls/Label.h"

#include <QHBoxLayout>
#include <Qt>
#include <algorithm>

namespace bv {

namespace {

QString toSizeText(uint64_t size)
{
    constexpr const char* units[] = {" Bytes", " KB", " MB", " GB"};
    constexpr int largestUnit = 3;
    int unit = 0;
    for (; size > 1024 * 1024 && unit < largestUnit; ++unit)
        size /= 1024;

    // Only the last step keeps its fraction.
    auto value = static_cast<double>(size);
    if (value > 1024 && unit < largestUnit) {
        value /= 1024;
        ++unit;
    }
    return QString::number(value, 'f', 1) + units[unit];
}

} // namespace

TextEditorLoadLabels::TextEditorLoadLabels(QWidget* parent)
    : QFrame(parent), m_showMore(new InteractiveLabel("Load more...", this)), m_spacer(new Label("   ", this)),
      m_showAll(new InteractiveLabel("Load all...", this))
{
    setObjectName("BV_TextEditor_LabelsFrame");
    setFrameShape(QFrame::Box);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setCursor(Qt::PointingHandCursor);
    hide();
    m_showMore->setObjectName("BV_TextEditor_ShowMoreLabel");
    m_showAll->setObjectName("BV_TextEditor_ShowAllLabel");

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_showMore);
    layout->addWidget(m_spacer);
    layout->addWidget(m_showAll);

    connect(m_showMore, &InteractiveLabel::mouseClicked, this, &TextEditorLoadLabels::showMoreClicked);
    connect(m_showAll, &InteractiveLabel::mouseClicked, this, &TextEditorLoadLabels::showAllClicked);
}

void TextEditorLoadLabels::setRemainingSize(uint64_t bytes)
{
    m_showAll->setText("Load remaining " + toSizeText(bytes) + "...");
    m_showMore->setText("Load next " + toSizeText(std::min(bytes, TextEditorCfg::defaultChunkSize)) + "...");
    m_showMore->setVisible(bytes > TextEditorCfg::defaultChunkSize);
    m_spacer->setVisible(bytes > TextEditorCfg::defaultChunkSize);
}

} // namespace bv
