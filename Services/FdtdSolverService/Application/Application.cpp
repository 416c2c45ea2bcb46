#include "FdtdSolverService/Application/Application.h"

namespace bv::fdtd {

Application::Application()
    : ApplicationBase("FdtdSolverService", "FdtdSolverService", std::make_unique<AbstractUiNotifier>(),
                      std::make_unique<AbstractModelNotifier>())
{}

Application::~Application() = default;

} // namespace bv::fdtd
