/*
 * Finds, adds and replaces the text in parentheses at the end of an entity name. Replacing it also
 * sends the viewer a rename message, while adding one to a new element does not.
 */
#include "BVBlockEntities/Circuits/SuffixedCircuitElement.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/ProjectTree.h"

size_t SuffixedCircuitElement::findNameSuffix() const
{
    // Without a "/", npos + 1 wraps to 0 and the whole name is searched.
    const size_t levelStart = getName().rfind('/') + 1;
    const std::string_view level = std::string_view(getName()).substr(levelStart);
    if (!level.ends_with(')'))
        return std::string::npos;

    // The suffix may hold parentheses of its own, as in "X1 (Filter (old))".
    int depth = 0;
    // Scanning backwards, the depth in "X1 (Filter (old))" goes 1, 2, 1 and reaches 0 at the first
    // "(", so the suffix is "Filter (old)".
    for (size_t index = level.size() - 1; index > 0; --index) {
        depth += (level[index] == ')') - (level[index] == '(');
        if (depth <= 0 && level.substr(index - 1, 2) == " (")
            return levelStart + index - 1;
    }
    // Unbalanced parentheses, as in "X1 (a))", never bring the depth to 0, so the last " ("
    // counts.
    const size_t last = level.rfind(" (");
    return last == std::string::npos ? last : levelStart + last;
}

std::optional<std::string> SuffixedCircuitElement::getNameSuffix() const
{
    const size_t start = findNameSuffix();
    if (start == std::string::npos)
        return std::nullopt;
    // Skips the " (" in front, and the 3 also leaves out the closing ")".
    return getName().substr(start + 2, getName().size() - start - 3);
}

void SuffixedCircuitElement::addNameSuffix(const std::string& suffix)
{
    if (!getName().empty() && getNameOnly().find(" (") == std::string::npos)
        setName(getName() + " (" + suffix + ")");
}

void SuffixedCircuitElement::replaceNameSuffix(const std::optional<std::string>& suffix)
{
    const std::string oldName = getName();
    // Without a suffix, npos makes substr keep the whole name, and the new suffix is appended.
    const std::string newName = oldName.substr(0, findNameSuffix()) + (suffix ? " (" + *suffix + ")" : "");
    if (oldName.empty() || newName == oldName)
        return;
    setName(newName);

    bv::JsonDocument message;
    message.add(bv::keys::Action, bv::actions::tree::RenameEntity)
        .add(bv::keys::tree::PathFrom, oldName)
        .add(bv::keys::tree::PathTo, newName);
    sendToViewer(message);
}
