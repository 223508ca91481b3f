#pragma once
#include <QApplication>
#include <memory>

namespace testsupport {

// The program's application object with the program's look, for tests and benchmarks that show
// windows or draw text. It runs on the offscreen platform unless another is asked for.
class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

private:
    int argc_ = 1;
    char name_[8] = "brivane";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

}  // namespace testsupport
