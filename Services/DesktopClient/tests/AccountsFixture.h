#pragma once

#include "BVSystem/Files/ScratchFolder.h"
#include "Support/Widgets/WidgetTest.h"

/// Widgets of the accounts part, with the client's settings in a private folder.
class AccountsTest : public bv::test::WidgetTest {
protected:
    AccountsTest();

    bv::ScratchFolder m_configuration{"accounts-settings"};
};
