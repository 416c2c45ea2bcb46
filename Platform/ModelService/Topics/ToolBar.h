#pragma once

#include "ModelService/Core/Model.h"

namespace bv::modelService {

/// The page "Model". Each topic adds the buttons for what it does.
class ToolBar : public Topic {
public:
    struct Button {
        std::string group;
        std::string name;
        /// In the folder "Default".
        std::string icon;
        std::string toolTip;
        std::function<void()> press;
        std::string shortcut{};
        /// Asked after each change of the version or the selection. Without it, the button is always enabled.
        std::function<bool()> isEnabled{};
        /// The button is there only in projects with one of these ProjectType features; for 0, in all.
        unsigned features = 0;
    };

    explicit ToolBar(Model& model);

    void add(Button button) { m_buttons.push_back(std::move(button)); }

    void clientConnected(components::UiComponent& ui) override;
    void treeLoaded() override { m_areStatesStale = true; }
    void versionAdded() override { m_areStatesStale = true; }
    void selectionChanged() override { m_areStatesStale = true; }
    void selectedEntitiesChanged() override { m_areStatesStale = true; }
    void requestFinished() override;

private:
    void press(const Request& request);

    std::vector<Button> m_buttons;
    bool m_areStatesStale = false;
    bool m_wasModified = false;
};

} // namespace bv::modelService
