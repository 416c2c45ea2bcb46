#pragma once

#include "BVWidgets/Export.h"

namespace bv {

class GraphicsView;
class SequenceDiaFunctionCfg;

/// Where the toolkit hands in the functions of a sequence diagram. It keeps none of them and draws nothing.
class BV_WIDGETS_EXPORT SequenceDiaSceneBuilder {
public:
    explicit SequenceDiaSceneBuilder(GraphicsView* view) : m_view(view) {}
    virtual ~SequenceDiaSceneBuilder() = default;

    GraphicsView* getView() const { return m_view; }

    void addFunction(const SequenceDiaFunctionCfg& /*function*/) {}
    void build() { m_firstBuild = false; }

private:
    GraphicsView* m_view;
    bool m_firstBuild = true;
};

} // namespace bv
