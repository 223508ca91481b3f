/*
 * Takes the binding through each way loading can fail and then succeed, all in one process: no
 * file, a file that is not a library, a library with only qv_Version, then the built library. A
 * failed attempt is not remembered, so each step only points the program folder elsewhere and
 * loads again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "tests/support/seams.h"
#include "tests/support/temp_folder.h"
#include "valuelib/binding/mervic_binding.h"

namespace {

namespace fs = std::filesystem;

// Every function answers 0 and touches nothing it is given while the library cannot be loaded.
void ExpectNeutralAnswers() {
    MakeValue_Param record{7, 8, 8, 1, 16, 0, 0, 0, 1.0, 0.0, {0, 0, 0, 0, 0, 0, 0, 0x7F}};
    const MakeValue_Param before = record;
    EXPECT_EQ(mervic::MakeValue(record), 0.0);
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
    char buffer[16];
    std::memset(buffer, 0xAA, sizeof buffer);
    EXPECT_EQ(mervic::qv_Version(buffer), 0.0);
    for (char byte : buffer) EXPECT_EQ(static_cast<unsigned char>(byte), 0xAA);
    EXPECT_EQ(mervic::qv_Average(1.5, 2.5, 2, 3), 0.0);
    EXPECT_EQ(mervic::qx_timeGetTime(), 0.0);
    EXPECT_EQ(mervic::ColorAttenuation(0x123456, 1, 1), 0);
}

TEST(MervicLoading, TellsMissingFromUnusableAndRetriesUntilLoaded) {
    const testsupport::TempFolder program("mervic_load");
    const fs::path& folder = program.Path();
    testsupport::SpecialFolders folders(folder.string(), "", "");

    EXPECT_EQ(mervic::Load(), mervic::LoadResult::FileMissing);
    ExpectNeutralAnswers();

    // A file with the right name that dlopen rejects, so the answer is Unusable rather than
    // FileMissing.
    std::ofstream(folder / "libmervic.so") << "not a shared library";
    EXPECT_EQ(mervic::Load(), mervic::LoadResult::Unusable);
    ExpectNeutralAnswers();

    folders.PointAt(INCOMPLETE_LIBRARY_FOLDER, "", "");
    EXPECT_EQ(mervic::Load(), mervic::LoadResult::Unusable);
    ExpectNeutralAnswers();

    folders.PointAt(BRIVANE_BIN_DIR, "", "");
    char version[16] = {};
    // There is no Load first. This call loads the library itself, so the Load below finds it
    // already loaded.
    mervic::qv_Version(version);
    EXPECT_STREQ(version, "Ver1.21");
    EXPECT_EQ(mervic::Load(), mervic::LoadResult::Loaded);
}

}  // namespace
