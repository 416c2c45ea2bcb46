#pragma once

#include "BVViewer/Visualisers/Visualiser.h"

#include <QObject>
#include <QPointer>

namespace bv::viewer {

/// Opens a text that the user has selected alone. A long text comes in chunks.
class TextVisualiser : public QObject, public Visualiser {
public:
    explicit TextVisualiser(SceneNodeBase& node) : Visualiser(node, ViewType::Text) {}

    bool requestVisualization(const VisualiserState& state, HandledVisualisers& handled) override;
    bool requestNextDataChunk(uint64_t startIndex) override;

    /// Saves the view, and replaces its content by the whole text. The client is locked while a thread fetches that.
    bool requestRemainingData(uint64_t startIndex) override;
    std::string getVisualiserTypeName() const override { return "Text"; }

private:
    void requestChunk(const VisualiserState& state, uint64_t startIndex, bool append);

    /// The visualiser may end meanwhile, and is only touched on the GUI thread.
    static void workerRequestRemainingData(const QPointer<TextVisualiser>& visualiser, const std::string& entityName,
                                           uint64_t startIndex);
    void slotRequestRemainingDataCompleted(const QString& text);
};

} // namespace bv::viewer
