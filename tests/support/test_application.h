#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "platform/ui/look.h"

namespace testsupport {

// One application object for a whole test program, with the program's look. It is made before
// the first test and destroyed after the last, while Qt's own globals still exist.
class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        app_ = std::make_unique<QApplication>(argc_, argv_);
        ui::InitLook();
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[8] = "brivane";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// Registers the environment once per test program; every test file that needs it may ask, as
// the initialiser of a static.
inline bool UseApplication() {
    static const bool registered = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment) != nullptr;
    return registered;
}

}  // namespace testsupport
