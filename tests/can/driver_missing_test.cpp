// Driver libraries that cannot be loaded: every call answers its vendor's failure, and the
// searches find nothing. Runs in a process of its own, since a loaded library stays loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "can/discovery.h"
#include "can/driver_api.h"
#include "tests/can/discover_all.h"
#include "tests/support/seams.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(DriverMissing, CallsFailAsTheVendorsDoAndTheSearchesFindNothing) {
    const testsupport::TempFolder no_drivers("no_drivers");
    const std::filesystem::path& folder = no_drivers.Path();
    testsupport::SpecialFolders folders("", "", folder.string());

    testing::internal::CaptureStderr();
    const cantest::Found found = cantest::Discover();
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(found.canusb.empty() && found.interface.empty() && found.kvaser.empty());
    EXPECT_NE(messages.find("cannot load " + (folder / "libcanusbdrv.so").string() + " for canusb_getFirstAdapter"),
              std::string::npos);
    EXPECT_NE(messages.find("cannot load " + (folder / "libcanlib32.so").string() + " for canInitializeLibrary"),
              std::string::npos);

    // Each function is reported at its first failing call only.
    testing::internal::CaptureStderr();
    CANMsg msg{};
    EXPECT_EQ(can::canusb_Open("SER00001", "500", 0, 0xFFFFFFFF, 1), 0);
    EXPECT_EQ(can::canusb_Open("SER00001", "500", 0, 0xFFFFFFFF, 1), 0);
    EXPECT_EQ(can::canusb_Read(1, &msg), 0);
    EXPECT_EQ(can::CanOpenPort("IFCAN1"), -1);
    EXPECT_EQ(can::CanClosePort(-1), static_cast<int32_t>(0xC0000001u));
    EXPECT_EQ(can::canOpenChannel(0, 128), -16);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 4);
    const std::string again = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(again.begin(), again.end(), '\n'), 4);

    // A library that appears later is used from then on.
    folders.PointAt("", "", BRIVANE_BIN_DIR "/drivers");
    EXPECT_EQ(can::CanOpenPort("IFCAN999"), -1);
    EXPECT_EQ(can::CanClosePort(-1), static_cast<int32_t>(0xC000000Au));
}

}  // namespace
