#include <gtest/gtest.h>

#include <QProcess>
#include <chrono>
#include <filesystem>
#include <unistd.h>

#include "platform/win/single_instance.h"

namespace {

namespace fs = std::filesystem;

class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("brivane_lock_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "brivane.lock").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Another process that takes the lock and holds it until killed.
    void StartHolder(QProcess& holder) {
        holder.start(INSTANCE_LOCK_HOLDER, {QString::fromStdString(path_)});
        ASSERT_TRUE(holder.waitForReadyRead(10000));
        ASSERT_EQ(holder.readAllStandardOutput().trimmed(), "locked");
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(SingleInstance, SecondHolderInTheSameProcessIsRefusedUntilTheFirstEnds) {
    auto first = std::make_unique<win::SingleInstanceLock>(path_);
    ASSERT_TRUE(first->TryAcquire());
    EXPECT_TRUE(first->TryAcquire());
    win::SingleInstanceLock second(path_);
    EXPECT_FALSE(second.TryAcquire());
    first.reset();
    EXPECT_TRUE(second.TryAcquire());
}

TEST_F(SingleInstance, LivingOwnerKeepsItHoweverOldAndADeadOwnersLockIsTaken) {
    QProcess holder;
    StartHolder(holder);
    // An old lock file of a living owner is not stale.
    fs::last_write_time(path_, fs::file_time_type::clock::now() - std::chrono::hours(24 * 365));
    win::SingleInstanceLock mine(path_);
    EXPECT_FALSE(mine.TryAcquire());
    // A crash leaves the file behind; its owner is gone, so the lock is free again.
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(10000));
    ASSERT_TRUE(fs::exists(path_));
    EXPECT_TRUE(mine.TryAcquire());
}

TEST_F(SingleInstance, ALockThatCannotBeMadeKeepsNoOneFromRunning) {
    win::SingleInstanceLock lock((dir_ / "missing" / "brivane.lock").string());
    EXPECT_TRUE(lock.TryAcquire());
}

TEST(InstanceLockPath, IsAFileInTheUsersRuntimeFolder) {
    const fs::path path = win::InstanceLockPath();
    EXPECT_EQ(path.filename(), "brivane.lock");
    EXPECT_TRUE(path.is_absolute());
}

}  // namespace
