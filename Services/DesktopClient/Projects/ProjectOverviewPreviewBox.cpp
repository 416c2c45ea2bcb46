/*
 * Shows one project at a time as a picture, six lines of details and a description. The
 * constructor builds the widgets once, and setProject overwrites their contents for each new
 * project, so it must also clear or hide what the previous one left. Captions and values are tied
 * together only by their row number, from 0 for the name to 5 for the access groups; getDetail
 * uses the same numbers.
 */
#include "DesktopClient/Projects/ProjectOverviewPreviewBox.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Images/ImagePainterManager.h"
#include "BVWidgets/Images/PixmapImagePainter.h"
#include "BVWidgets/Inputs/TextEdit.h"
#include "BVWidgets/Pictures/ImagePainterWidget.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace bv {

namespace {

// "steel" and "bridge" become "steel bridge"; an empty list gives an empty text, which clears the
// label.
QString joined(const std::list<std::string>& texts)
{
    QStringList parts;
    for (const std::string& text : texts)
        parts << QString::fromStdString(text);
    return parts.join(' ');
}

} // namespace

ProjectOverviewPreviewBox::ProjectOverviewPreviewBox(QWidget* parent)
    : QWidget(parent), m_image(new ImagePainterWidget), m_description(new TextEdit)
{
    setMinimumWidth(300);
    auto* layout = new QVBoxLayout(this);
    m_image->setFixedSize(255, 255);
    m_image->setInteractive(false);
    // Hidden until a project brings an image; a hidden widget takes no room in the layout.
    m_image->setVisible(false);
    layout->addWidget(m_image, 0, Qt::AlignCenter);

    auto* details = new QGridLayout;
    details->setContentsMargins(0, 0, 0, 0);
    details->setColumnStretch(1, 1);
    // The order must match the indices in setProject, and a further caption needs a higher loop
    // limit and a larger m_values.
    const char* captions[] = {"Name:", "Type:", "Group:", "Tags:", "Owner:", "Access:"};
    for (int row = 0; row < 6; row++) {
        details->addWidget(new Label(captions[row]), row, 0, Qt::AlignTop);
        m_values[row] = new Label;
        // A long name or list is wrapped, and never widens the box; the tool tip shows it whole all the same.
        m_values[row]->setWordWrap(true);
        m_values[row]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Without this a label guesses the format, and a project named "<b>A</b>" would appear as
        // a bold A.
        m_values[row]->setTextFormat(Qt::PlainText);
        m_values[row]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        details->addWidget(m_values[row], row, 1);
    }
    layout->addLayout(details);
    layout->addWidget(new Label("Description:"));
    m_description->setObjectName("BV_ProjectOverviewDescriptionEdit");
    m_description->setReadOnly(true);
    layout->addWidget(m_description, 1);
}

QString ProjectOverviewPreviewBox::getDetail(int row) const
{
    // The row is not checked and must be from 0 to 5.
    return m_values[row]->text();
}

void ProjectOverviewPreviewBox::setProject(const ExtendedProjectInformation& project)
{
    // The picture is shown only when a painter could be made from the data. Data that gives none
    // has the old painter replaced by an empty pixmap, so the previous project's image does not
    // linger.
    if (project.getImageData().empty()) {
        m_image->setVisible(false);
    } else if (std::unique_ptr<ImagePainter> painter =
                   ImagePainterManager::createFromRawData(project.getImageData(), project.getImageFormat())) {
        m_image->setPainter(std::move(painter));
        m_image->setVisible(true);
    } else {
        m_image->setPainter(std::make_unique<PixmapImagePainter>(QPixmap()));
        m_image->setVisible(false);
    }

    const QString description = QString::fromStdString(project.getDescription());
    // An empty description counts as plain text whatever its syntax says, so it clears the old
    // text without a warning about an unknown syntax.
    switch (description.isEmpty() ? DocumentSyntax::Plain : project.getDescriptionSyntax()) {
    case DocumentSyntax::Markdown: m_description->setMarkdown(description); break;
    case DocumentSyntax::HTML: m_description->setHtml(description); break;
    case DocumentSyntax::Plain: m_description->setPlainText(description); break;
    default:
        BV_LOG_WARNING("Unsupported document syntax (" << int(project.getDescriptionSyntax())
                                                       << "). Defaulting to plain text...");
        m_description->setPlainText(description);
        break;
    }

    m_values[0]->setText(QString::fromStdString(project.getProjectName()));
    m_values[1]->setText(QString::fromStdString(project.getProjectType()));
    m_values[2]->setText(QString::fromStdString(project.getProjectGroup()));
    m_values[3]->setText(joined(project.getTags()));
    m_values[4]->setText(QString::fromStdString(project.getUserName()));
    m_values[5]->setText(joined(project.getUserGroups()));
    // Done after the texts are set, so that the tool tips follow the current project.
    for (Label* value : m_values)
        value->setToolTip(value->text());
}

} // namespace bv
