#pragma once

#include "BVGui/Versions/VersionGraphCfg.h"
#include "BVWidgets/GraphicsEditor/GraphicsView.h"
#include "BVWidgets/Versions/VersionGraphItem.h"

#include <map>
#include <vector>

namespace bv {

/// Shows the versions of a model as boxes, each branch in a row of its own.
class BV_WIDGETS_EXPORT VersionGraph : public GraphicsView {
    Q_OBJECT

public:
    enum VersionGraphConfig : uint64_t {
        NoConfigFlags = 0,
        IgnoreActivationRequestOnReadOnly = 0x1,
        IgnoreSelectionOnReadOnly = 0x2,
    };
    friend BV_FLAG_OPERATORS(VersionGraphConfig)
    using VersionGraphConfigFlags = Flags<VersionGraphConfig>;

    explicit VersionGraph(QWidget* parent = nullptr);
    ~VersionGraph() override { clear(); }

    VersionGraphConfigFlags getVersionGraphConfigFlags() const { return m_configFlags; }
    void setVersionGraphConfigFlags(VersionGraphConfigFlags flags) { m_configFlags = flags; }
    void setVersionGraphConfig(VersionGraphConfig flag, bool active = true) { m_configFlags.set(flag, active); }

    /// Replaces what is shown, and centres on the active version at the next paint.
    void setupFromConfig(const VersionGraphCfg& config);
    void clear();

    const std::string& getActiveVersion() const { return m_activeVersion; }
    const std::string& getActiveVersionBranch() const { return m_activeBranch; }

    /// Null for a version that is not shown.
    VersionGraphItem* findVersion(const std::string& name) const;

    /// Among the shown versions. False, with an error in the log, for another one.
    bool isVersionEndOfBranch(const std::string& name) const;
    bool isCurrentVersionEndOfBranch() const { return isVersionEndOfBranch(m_activeVersion); }

Q_SIGNALS:
    void versionDeselected();
    void versionSelected(const std::string& versionName);
    void versionActivateRequest(const std::string& versionName);

public Q_SLOTS:
    void selectVersion(const std::string& name);
    void slotSelectionChanged();
    void slotCenterOnActiveVersion();
    void slotGraphicsItemDoubleClicked(const bv::GraphicsItem* item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    using Branch = std::vector<std::unique_ptr<VersionGraphItem>>;

    bool ignores(VersionGraphConfig flag) const { return isReadOnly() && m_configFlags.has(flag); }
    void addBranch(const VersionGraphCfg::Branch& versions, int row);
    void markActivePath();
    const Branch* findBranch(const std::string& name) const;
    VersionGraphItem* findExistingParentVersionOfBranchLeave(const std::string& branchName) const;
    QRectF calculateFittedViewportRect() const;
    void updateViewport();

    std::map<std::string, Branch> m_branches;
    std::string m_activeVersion;
    std::string m_activeBranch;
    VersionGraphConfigFlags m_configFlags;
    QRectF m_lastViewportRect;
    bool m_viewportNeedsUpdate = false;
};

} // namespace bv
