#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Ribbon/AbstractToolBar.h"
#include "BVWidgets/Ribbon/TabToolBarPage.h"
#include "TabToolbar/TabToolbar.h"

namespace bv {

class MainWindow;

/// A ribbon whose pages, groups and sub-groups are addressed by name.
///
/// A name that is taken, unless `returnExisting` is set, and a parent that is missing are logged and give null. The
/// tool bar owns its pages; whoever adds a group or a sub-group owns that.
class BV_WIDGETS_EXPORT TabToolBar : public AbstractToolBar {
public:
    explicit TabToolBar(MainWindow* window = nullptr);
    ~TabToolBar() override;

    TabToolBar(const TabToolBar&) = delete;
    TabToolBar& operator=(const TabToolBar&) = delete;

    QToolBar* getToolBar() override { return m_toolBar; }
    const QToolBar* getToolBar() const override { return m_toolBar; }

    /// A large button with its text below the icon. The menu is not used.
    static ToolButton* createButton(QWidget* parent, const QIcon& icon, const QString& text, QMenu* menu = nullptr);
    static ToolButton* createButton(QWidget* parent, const QString& iconPath, const QString& text,
                                    QMenu* menu = nullptr);

    TabToolBarPage* addPage(const std::string& name, bool returnExisting = false);
    TabToolBarGroup* addGroup(const std::string& page, const std::string& group, bool returnExisting = false);
    TabToolBarSubGroup* addSubGroup(const std::string& page, const std::string& group, const std::string& subGroup,
                                    bool returnExisting = false);

    TabToolBarPage* findPage(const std::string& name) const;
    TabToolBarGroup* findGroup(const std::string& page, const std::string& group) const;
    TabToolBarSubGroup* findSubGroup(const std::string& page, const std::string& group,
                                     const std::string& subGroup) const;

    bool hasPage(const std::string& name) const { return findPage(name); }
    bool hasGroup(const std::string& page, const std::string& group) const { return findGroup(page, group); }
    bool hasSubGroup(const std::string& page, const std::string& group, const std::string& subGroup) const
    {
        return findSubGroup(page, group, subGroup);
    }

    /// Gives up the page without deleting it.
    void forgetPage(TabToolBarPage* page) { m_pages.remove(page); }

    void setCurrentPage(TabToolBarPage* page);
    void setParentWidget(QWidget* parent) { m_toolBar->setParent(parent); }

private:
    TabToolBarPage* requirePage(const std::string& name, const std::string& caller) const;

    QPointer<tt::TabToolbar> m_toolBar;
    std::list<TabToolBarPage*> m_pages;
};

} // namespace bv
