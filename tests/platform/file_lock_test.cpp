// The lock of a run on its lock file: taken without waiting, refused while
// another holds it, never trusted on a file that its name no longer names,
// and the file removed when the run lets it go.

#include "platform/file_lock.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/stop.h"
#include "support/test_support.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;
using testing::ErrorCapture;
using testing::StatusOf;
using testing::TempDir;

// A lock of another run: an open file description of its own.
class OtherRun {
 public:
  explicit OtherRun(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT, 0600)) {}
  ~OtherRun() { ::close(fd_); }
  bool Lock() const { return ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }

 private:
  int fd_;
};

class FileLockTest : public ::testing::Test {
 protected:
  void TearDown() override { ReleaseLock(); }
  TempDir dir_;
  std::string lock_ = dir_.file("WMrl.lock");
};

TEST_F(FileLockTest, HeldUntilReleasedAndTheFileGoesWithTheLock) {
  ASSERT_TRUE(HoldLock(lock_));
  EXPECT_TRUE(fs::exists(lock_));
  EXPECT_TRUE(HoldLock(lock_)) << "the lock this process holds";
  EXPECT_FALSE(OtherRun(lock_).Lock());
  ReleaseLock();
  EXPECT_FALSE(fs::exists(lock_));
  EXPECT_TRUE(OtherRun(lock_).Lock());
}

TEST_F(FileLockTest, AnotherRunsLockRefusesAndItsFileStays) {
  const OtherRun other(lock_);
  ASSERT_TRUE(other.Lock());
  EXPECT_FALSE(HoldLock(lock_));
  ReleaseLock();
  EXPECT_TRUE(fs::exists(lock_));
}

// Another run removed the lock file and made it anew: the lock held on the
// old file counts for nothing, the new file is another run's to remove.
TEST_F(FileLockTest, ALockOnAFileItsNameNoLongerNamesIsTakenAnew) {
  ASSERT_TRUE(HoldLock(lock_));
  fs::remove(lock_);
  {
    const OtherRun other(lock_);
    ASSERT_TRUE(other.Lock());
    EXPECT_FALSE(HoldLock(lock_));
    EXPECT_TRUE(fs::exists(lock_));
  }
  EXPECT_TRUE(HoldLock(lock_));
  ReleaseLock();
  EXPECT_FALSE(fs::exists(lock_));
}

TEST_F(FileLockTest, ALinkAtTheLockFileStopsTheRunAndIsNotFollowed) {
  fs::create_symlink("victim", lock_);
  ErrorCapture error;
  EXPECT_EQ(StatusOf([&] { HoldLock(lock_); }), kOpenError);
  EXPECT_EQ(error.text(), "rectify: cannot open " + lock_ + " for reading and writing: Too many levels of symbolic links\n");
  EXPECT_FALSE(fs::exists(dir_.file("victim")));
}

// The lock of the files runs of different cases share: taken at once when
// free, and its file names the run; another run's lock is waited for while
// that run writes, and taken when it lets go; after the wait the run that
// held it is named. Both lock kinds are held side by side.
TEST_F(FileLockTest, TheSharedFilesLockWaitsForTheOtherRunAndNamesIt) {
  const std::string shared = dir_.file("Trayex.lock");
  ASSERT_TRUE(HoldLock(lock_));
  {
    const SharedFilesLock lock(shared);
    EXPECT_TRUE(lock.held());
    EXPECT_EQ(testing::ReadFileBytes(shared), std::to_string(::getpid()) + "\n");
    EXPECT_FALSE(OtherRun(shared).Lock());
  }
  EXPECT_FALSE(fs::exists(shared));
  EXPECT_TRUE(fs::exists(lock_));

  auto other = std::make_unique<OtherRun>(shared);
  ASSERT_TRUE(other->Lock());
  testing::WriteFileBytes(shared, "4321\n");
  {
    const SharedFilesLock lock(shared, std::chrono::milliseconds(50));
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(lock.holder(), "4321");
  }
  EXPECT_TRUE(fs::exists(shared)) << "the other run's file";
  std::thread ends([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    other.reset();
  });
  const SharedFilesLock lock(shared, std::chrono::seconds(20));
  ends.join();
  EXPECT_TRUE(lock.held());
  EXPECT_FALSE(OtherRun(shared).Lock());
}

}  // namespace
}  // namespace rectify
