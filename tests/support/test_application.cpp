/*
 * Makes the test application object, choosing the offscreen platform unless one is already set,
 * then applies the program's look.
 */
#include "tests/support/test_application.h"

#include "platform/ui/look.h"

namespace testsupport {

Application::Application() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QApplication>(argc_, argv_);
    ui::InitLook();
}

Application::~Application() = default;

}  // namespace testsupport
