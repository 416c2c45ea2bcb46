#pragma once

#include "BVGui/Versions/VersionGraphCfg.h"
#include "BVWidgets/Base/WidgetBase.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace bv {

class ComboBox;
class LineEdit;
class VersionGraph;

/// Holds the whole version history of a project, and shows it filtered by a view mode and a search text.
class BV_WIDGETS_EXPORT VersionGraphManager : public QObject, public WidgetBase {
    Q_OBJECT

public:
    /// All modes show the first and the active version.
    enum ViewMode : int {
        ViewAll,
        Compact,        ///< Also the active version's neighbours, the forks, and the ends of branches.
        CompactLabeled, ///< Those, and the versions with a label.
        LabeledOnly,
        Iterator, ///< The active version's neighbours and the end of its path, whatever is searched for.
    };

    /// Both conversions log what they do not know and fall back to `ViewAll`.
    static std::string viewModeToString(ViewMode mode);
    static ViewMode stringToViewMode(const std::string& name);

    explicit VersionGraphManager(QWidget* parent = nullptr);
    ~VersionGraphManager() override;

    QWidget* getQWidget() override { return m_root; }
    const QWidget* getQWidget() const override { return m_root; }
    VersionGraph* getGraph() const { return m_graph; }

    void setupConfig(VersionGraphCfg&& config);
    void activateVersion(const std::string& version, const std::string& branch);

    /// The version is not shown before the next refresh.
    VersionGraphVersionCfg& insertVersion(VersionGraphVersionCfg&& version)
    {
        return m_config.insertVersion(std::move(version));
    }

    /// Null, with an error in the log, for a version without a name.
    VersionGraphVersionCfg* insertVersion(const ConstJsonObject& object);
    void removeVersion(const std::string& name) { removeVersions({name}); }
    void removeVersions(const std::list<std::string>& names);
    bool versionIsBranchNode(const std::string& name) const { return m_config.getBranchesCountFromNode(name) > 0; }

    ViewMode getCurrentViewMode() const;
    void setCurrentViewMode(ViewMode mode);

public Q_SLOTS:
    void updateCurrentGraph();

private:
    VersionGraphCfg m_config;
    QPointer<QWidget> m_root;
    VersionGraph* m_graph;
    LineEdit* m_search;
    ComboBox* m_mode;
};

} // namespace bv
