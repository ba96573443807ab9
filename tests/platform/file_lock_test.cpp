// The lock of a run on its lock file: taken without waiting, refused while
// another holds it, never trusted on a file that its name no longer names,
// and the file removed when the run lets it go.

#include "platform/file_lock.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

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

}  // namespace
}  // namespace rectify
