#pragma once

#include "BVGui/Projects/ExtendedProjectInformation.h"

#include <QWidget>

namespace bv {

class ImagePainterWidget;
class Label;
class TextEdit;

/// The one selected project beside the project list: its preview image, its list data and its description.
class ProjectOverviewPreviewBox : public QWidget {
    Q_OBJECT

public:
    explicit ProjectOverviewPreviewBox(QWidget* parent = nullptr);

    /// An empty record clears the box.
    void setProject(const ExtendedProjectInformation& project);

    ImagePainterWidget& getImage() const { return *m_image; }
    TextEdit& getDescription() const { return *m_description; }
    QString getDetail(int row) const;

private:
    ImagePainterWidget* m_image;
    Label* m_values[6];
    TextEdit* m_description;
};

} // namespace bv
