#pragma once

#include "BVGui/GraphicsItems/GraphicsItemCfg.h"
#include "BVWidgets/Export.h"

#include <QStringList>

#include <map>
#include <memory>

namespace bv {

/// Reads item files, such as "Circuit/Resistor.bv.json", each once. For the GUI thread only.
class BV_WIDGETS_EXPORT GraphicsItemLoader {
public:
    static GraphicsItemLoader& instance();

    /// False when the folder is listed already or does not exist. Earlier folders are searched first.
    bool addSearchPath(const QString& path);
    const QStringList& getSearchPaths() const { return m_searchPaths; }

    /// Null, with an error in the log, when no such file lies below the folders or it holds no description.
    const GraphicsItemCfg* createConfiguration(const QString& name);

private:
    GraphicsItemLoader() = default;

    QStringList m_searchPaths;
    std::map<QString, std::unique_ptr<GraphicsItemCfg>> m_cache;
};

} // namespace bv
