/*
 * Fills a list row from a template, which it copies.
 */
#include "BVWidgets/Dialogs/CreateProjectDialogEntry.h"

#include "BVWidgets/Style/IconManager.h"

namespace bv {

CreateProjectDialogEntry::CreateProjectDialogEntry(const ProjectTemplateInformation& info) : m_info(info)
{
    setText(QString::fromStdString(info.getName()));
    setToolTip(QString::fromStdString(info.getBriefDescription()));

    QFont largeFont = font();
    largeFont.setPixelSize(16);
    setFont(largeFont);

    // For a type "X", a built-in template looks for "ProjectTemplates/X.png" and a user's own for
    // "ProjectTemplates/CustomX.png". Without that file the default icon is used.
    const QString prefix = info.getIsDefault() ? "ProjectTemplates/" : "ProjectTemplates/Custom";
    const QString path = prefix + QString::fromStdString(info.getProjectType()) + ".png";
    setIcon(IconManager::fileExists(path) ? IconManager::getIcon(path) : IconManager::getDefaultProjectIcon());
}

} // namespace bv
