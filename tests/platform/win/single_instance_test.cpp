/*
 * Tests a lock that lets only one holder at a time claim a folder. Before each test the fixture
 * rebuilds a scratch directory named after the process id, holding two sibling folders, and it
 * removes the directory afterwards. Each test creates locks on those folders, in this process or
 * in a helper process, and checks which TryAcquire calls succeed.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <QProcess>
#include <filesystem>
#include <memory>

#include "platform/win/single_instance.h"

namespace {

namespace fs = std::filesystem;

class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(dir_);
        fs::create_directories(folder_);
        fs::create_directories(other_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Another process that takes the lock of a folder and holds it until killed.
    static void StartHolder(QProcess& holder, const fs::path& folder) {
        holder.start(INSTANCE_LOCK_HOLDER, {QString::fromStdString(folder.string())});
        // The test waits for the helper's output, not just its start, so the helper really holds
        // the lock before this process tries it.
        ASSERT_TRUE(holder.waitForReadyRead(10000));
        ASSERT_EQ(holder.readAllStandardOutput().trimmed(), "locked");
    }

    // Keying the scratch directory on the process id keeps test processes that run side by side
    // from removing each other's folders.
    fs::path dir_ = fs::temp_directory_path() / ("brivane_lock_" + std::to_string(::getpid()));
    fs::path folder_ = dir_ / "program";
    fs::path other_ = dir_ / "other";
};

TEST_F(SingleInstance, OneHolderPerFolderHoweverItIsReachedAndNothingWrittenIntoIt) {
    auto first = std::make_unique<win::SingleInstanceLock>(folder_.string());
    ASSERT_TRUE(first->TryAcquire());
    // Calling TryAcquire again on a lock that already holds the folder still succeeds.
    EXPECT_TRUE(first->TryAcquire());
    EXPECT_TRUE(fs::is_empty(folder_)) << "a read-only program folder is locked all the same";

    win::SingleInstanceLock second(folder_.string());
    EXPECT_FALSE(second.TryAcquire());
    // The link names the same folder by another path, so the lock must follow the folder itself
    // and not the text of its path.
    fs::create_directory_symlink(folder_, dir_ / "link");
    win::SingleInstanceLock through_a_link((dir_ / "link").string());
    EXPECT_FALSE(through_a_link.TryAcquire());
    win::SingleInstanceLock beside(other_.string());
    EXPECT_TRUE(beside.TryAcquire()) << "another folder has a lock of its own";

    // Destroying the first lock releases the folder, so the second lock, refused above, now gets
    // it.
    first.reset();
    EXPECT_TRUE(second.TryAcquire());
}

TEST_F(SingleInstance, AnotherProcessHoldsItUntilItEndsAlsoByACrash) {
    QProcess holder;
    StartHolder(holder, folder_);
    win::SingleInstanceLock mine(folder_.string());
    EXPECT_FALSE(mine.TryAcquire());
    // The helper is killed without any orderly release, and the lock must still come free once the
    // process has ended.
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(10000));
    EXPECT_TRUE(mine.TryAcquire());
}

TEST_F(SingleInstance, AFolderThatCannotBeLockedKeepsNoOneFromRunning) {
    // This folder is never created, so it cannot be locked, and TryAcquire reports success rather
    // than refusing.
    win::SingleInstanceLock lock((dir_ / "missing").string());
    EXPECT_TRUE(lock.TryAcquire());
}

}  // namespace
