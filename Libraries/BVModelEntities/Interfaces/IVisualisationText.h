#pragma once

#include "BVGui/Views/TextEditorCfg.h"
#include "BVGui/Views/VisualisationCfg.h"
#include "BVModelEntities/Export.h"

#include <string>

namespace bv {

/// An entity that the client shows in its text editor. Callers find it with a dynamic cast.
class BV_MODEL_ENTITIES_EXPORT IVisualisationText {
public:
    virtual ~IVisualisationText() = default;

    /// The whole text, in UTF-8.
    virtual std::string getText() = 0;
    virtual void setText(const std::string& text) = 0;
    virtual bool visualiseText() { return true; }

    /// The editor's description, with as much of the text as the request asks for.
    virtual TextEditorCfg getTextConfig(const VisualisationCfg& request) = 0;
};

} // namespace bv
