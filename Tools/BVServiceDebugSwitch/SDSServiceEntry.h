#pragma once

#include "BVServiceDebugSwitch/Export.h"
#include "BVWidgets/Trees/TreeWidgetItem.h"

#include <QObject>

#include <string>

namespace bv {
class OnOffSlider;
class TreeWidget;
} // namespace bv

/// One service of a site session service, with the switch of its debug mode.
class BV_SERVICE_DEBUG_SWITCH_EXPORT SDSServiceEntry : public QObject, public bv::TreeWidgetItem {
    Q_OBJECT

public:
    SDSServiceEntry(bv::TreeWidget* tree, std::string siteUrl, std::string name, bool debug);

    bool getConfirmedState() const { return m_confirmed; }
    bv::OnOffSlider* getSwitch() const { return m_switch; }

public Q_SLOTS:
    void toggle();
    /// Asks the site session service; a refusal or a failed transfer sets the switch back.
    void debugToggled(bool on);

private:
    std::string m_siteUrl;
    std::string m_name;
    bool m_confirmed;
    bv::OnOffSlider* m_switch;
};
