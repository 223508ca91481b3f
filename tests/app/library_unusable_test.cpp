// A companion library file that cannot be loaded. A loaded library would stay loaded, so this
// runs in a process of its own that never loads one.
#include "tests/app/startup_fixture.h"

namespace startup_test {
namespace {

TEST_F(StartupTest, ALibraryThatCannotBeLoadedEndsTheProgramAndSavesNothing) {
    std::ofstream(program_ / "libmervic.so") << "not a shared library";
    InstallDrivers();
    ExpectCheckFailure(
        "mervic.dll の重大なエラー\r\nもしくはデバイスDLLが存在しません。\r\nmervic.dll "
        "は同梱のものを使用してください。");
}

}  // namespace
}  // namespace startup_test
