#pragma once

#include "BVGuiAPI/Handlers/ButtonHandler.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"

namespace bv::fdtd {

class Application : public ApplicationBase, public ButtonHandler {
public:
    Application();
    ~Application() override;
};

} // namespace bv::fdtd
