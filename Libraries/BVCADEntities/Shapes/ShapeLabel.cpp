/*
 * Keeps a label in a document as one text and nine numbers, and puts it into viewer messages.
 * Reading and writing walk the same table of name prefixes and member pointers, so a vector added
 * there is stored and read back under the same keys.
 */
#include "BVCADEntities/Shapes/ShapeLabel.h"

#include "BVCommunication/Actions/ShapeViewer.h"

namespace bv {

namespace {

constexpr std::pair<const char*, ShapeLabel::Vector ShapeLabel::*> c_labelVectors[] = {
    {"TextPos", &ShapeLabel::position}, {"TextNormal", &ShapeLabel::normal}, {"TextDirU", &ShapeLabel::direction}};

} // namespace

ShapeLabel ShapeLabel::read(bson::View document)
{
    ShapeLabel label;
    if (!document.contains("TextString"))
        return label;
    label.text = document["TextString"].get<std::string>();
    for (const auto& [prefix, vector] : c_labelVectors) {
        // The key is the prefix and one letter, so axis 1 of the position is found under
        // "TextPosY".
        for (size_t axis = 0; axis < 3; ++axis)
            (label.*vector)[axis] = document[std::string(prefix) + "XYZ"[axis]].get<double>();
    }
    return label;
}

void ShapeLabel::write(bson::Builder& storage) const
{
    storage.append("TextString", text);
    for (const auto& [prefix, vector] : c_labelVectors) {
        for (size_t axis = 0; axis < 3; ++axis)
            storage.append(std::string(prefix) + "XYZ"[axis], (this->*vector)[axis]);
    }
}

void ShapeLabel::addToMessage(JsonDocument& message) const
{
    using namespace keys::shapeViewer;
    if (!text.empty())
        message.add(TextString, text).add(TextPosition, position).add(TextNormal, normal).add(TextDirU, direction);
}

} // namespace bv
