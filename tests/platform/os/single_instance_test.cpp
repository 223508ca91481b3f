/*
 * Tests the lock that lets one process at a time hold a folder. While one lock holds a folder,
 * another lock on it fails, also when reached through a symbolic link. Another folder has its own
 * lock, and the lock is freed once its holder is destroyed or its process is killed. SetUp creates
 * both folders under a temporary one, and StartHolder waits for an outside process to report it
 * holds the lock.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <memory>

#include "platform/os/single_instance.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder_);
        fs::create_directories(other_);
    }

    // Another process that takes the lock of a folder and holds it until killed.
    static void StartHolder(QProcess& holder, const fs::path& folder) {
        holder.start(INSTANCE_LOCK_HOLDER, {QString::fromStdString(folder.string())});
        // Waiting for the holder's "locked" line keeps the test from trying the lock before the
        // other process has it.
        ASSERT_TRUE(holder.waitForReadyRead(10000));
        ASSERT_EQ(holder.readAllStandardOutput().trimmed(), "locked");
    }

    // Declared before the paths, since they are initialized from it in declaration order.
    const testsupport::TempFolder own_folder_{"lock"};
    fs::path dir_ = own_folder_.Path();
    fs::path folder_ = dir_ / "program";
    fs::path other_ = dir_ / "other";
};

TEST_F(SingleInstance, OneHolderPerFolderHoweverItIsReachedAndNothingWrittenIntoIt) {
    auto first = std::make_unique<os::SingleInstanceLock>(folder_.string());
    ASSERT_TRUE(first->TryAcquire());
    // Trying again on a lock already held still answers true.
    EXPECT_TRUE(first->TryAcquire());
    EXPECT_TRUE(fs::is_empty(folder_)) << "a read-only program folder is locked all the same";

    os::SingleInstanceLock second(folder_.string());
    EXPECT_FALSE(second.TryAcquire());
    fs::create_directory_symlink(folder_, dir_ / "link");
    os::SingleInstanceLock through_a_link((dir_ / "link").string());
    EXPECT_FALSE(through_a_link.TryAcquire());
    os::SingleInstanceLock beside(other_.string());
    EXPECT_TRUE(beside.TryAcquire()) << "another folder has a lock of its own";

    // Destroying the holder frees the folder, so the lock that failed above succeeds on a later
    // try.
    first.reset();
    EXPECT_TRUE(second.TryAcquire());
}

TEST_F(SingleInstance, AnotherProcessHoldsItUntilItEndsAlsoByACrash) {
    QProcess holder;
    StartHolder(holder, folder_);
    os::SingleInstanceLock mine(folder_.string());
    EXPECT_FALSE(mine.TryAcquire());
    // On Unix this sends SIGKILL, so the holder never releases the lock itself and only its ending
    // frees it.
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(10000));
    EXPECT_TRUE(mine.TryAcquire());
}

TEST_F(SingleInstance, AFolderThatCannotBeLockedKeepsNoOneFromRunning) {
    // This folder is never created, yet TryAcquire answers true.
    os::SingleInstanceLock lock((dir_ / "missing").string());
    EXPECT_TRUE(lock.TryAcquire());
}

}  // namespace
