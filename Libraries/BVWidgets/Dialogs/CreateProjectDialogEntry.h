#pragma once

#include "BVGui/Projects/ProjectTemplateInformation.h"
#include "BVWidgets/Export.h"

#include <QListWidgetItem>

namespace bv {

/// The row of one template, with the icon of its project type.
class BV_WIDGETS_EXPORT CreateProjectDialogEntry : public QListWidgetItem {
public:
    explicit CreateProjectDialogEntry(const ProjectTemplateInformation& info);

    const ProjectTemplateInformation& getInfo() const { return m_info; }

private:
    ProjectTemplateInformation m_info;
};

} // namespace bv
