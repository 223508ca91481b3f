// A companion library that answers another version text. Once loaded, a library stays loaded,
// so this runs in a process of its own.
#include "tests/app/startup_fixture.h"

namespace startup_test {
namespace {

TEST_F(StartupTest, ALibraryOfAnotherVersionEndsTheProgramAndSavesNothing) {
    InstallLibrary(FAKE_LIBRARY);
    InstallDrivers();
    ExpectCheckFailure("mervic.dll のバージョンが異なります。\r\nmervic.dll は同梱のものを使用してください。");
}

}  // namespace
}  // namespace startup_test
