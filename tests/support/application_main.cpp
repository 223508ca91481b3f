// The main of a test program whose tests run inside the application object: it is made before
// the first test and destroyed after the last, while Qt's own globals still exist.
#include <gtest/gtest.h>

#include <optional>

#include "tests/support/test_application.h"

namespace {

class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { app_.emplace(); }
    void TearDown() override { app_.reset(); }

private:
    std::optional<testsupport::Application> app_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);
    return RUN_ALL_TESTS();
}
