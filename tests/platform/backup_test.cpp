// The backup of a file before it is written anew.

#include "platform/backup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/console.h"
#include "platform/text.h"
#include "support/test_support.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;
using testing::ConsoleCapture;
using testing::ReadFileBytes;
using testing::StatusOf;
using testing::TempDir;
using testing::WriteFileBytes;

TEST(BackupNameTest, LastComponentLosesItsExtension) {
  const struct {
    std::string name, backup;
  } cases[] = {
      {"/work/Trayex.txt", "/work/Trayex.bak"},
      {"/work/WMrd.dat", "/work/WMrd.bak"},
      // Only the last component counts: a dot in a directory name does not.
      {"/work/V1.2/Trayex.txt", "/work/V1.2/Trayex.bak"},
      {"/work/V1.2/CASE", "/work/V1.2/CASE.bak"},
      // A name without extension gains ".bak".
      {"/work/CASE", "/work/CASE.bak"},
      // Everything from the first dot of the last component goes.
      {"/work/a.b.c", "/work/a.bak"},
      {"Trayex.txt", "Trayex.bak"},
      {"CASE", "CASE.bak"},
      // A backslash is an ordinary character of a POSIX name.
      {"/work/a\\b.c\\d", "/work/a\\b.bak"},
  };
  for (const auto& k : cases) EXPECT_EQ(BackupName(k.name), k.backup) << k.name;
}

class BackupFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
    SetInterfaceLanguage(1);
  }
  void TearDown() override { ResetConsole(); }
  TempDir dir;
};

TEST_F(BackupFileTest, FirstRunMakesNoBackup) {
  ConsoleCapture console;
  EXPECT_EQ(StatusOf([&] { BackupFile(dir.file("Trayex.txt")); }), -1);
  EXPECT_EQ(console.text(), "");
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// Second run: the first report moves to Trayex.bak. Third run: that backup is
// replaced by the second report. One generation survives.
TEST_F(BackupFileTest, SecondAndThirdRun) {
  const std::string report = dir.file("Trayex.txt");
  const std::string backup = dir.file("Trayex.bak");
  ConsoleCapture console;

  BackupFile(report);  // first run
  WriteFileBytes(report, "first report");

  BackupFile(report);  // second run
  EXPECT_FALSE(fs::exists(report));
  EXPECT_EQ(ReadFileBytes(backup), "first report");
  WriteFileBytes(report, "second report");

  BackupFile(report);  // third run
  EXPECT_FALSE(fs::exists(report));
  EXPECT_EQ(ReadFileBytes(backup), "second report");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  EXPECT_EQ(console.text(), "");
}

TEST_F(BackupFileTest, DotInDirectoryNameDoesNotCount) {
  fs::create_directory(dir.path() / "V1.2");
  const std::string report = (dir.path() / "V1.2" / "Trayex.txt").string();
  WriteFileBytes(report, "report");
  BackupFile(report);
  EXPECT_EQ(ReadFileBytes((dir.path() / "V1.2" / "Trayex.bak").string()), "report");
  EXPECT_FALSE(fs::exists(dir.path() / "V1"));
  EXPECT_FALSE(fs::exists(dir.path() / "V1.bak"));
}

TEST_F(BackupFileTest, NameWithoutExtensionGainsBak) {
  const std::string name = dir.file("CASE");
  WriteFileBytes(name, "case");
  BackupFile(name);
  EXPECT_FALSE(fs::exists(name));
  EXPECT_EQ(ReadFileBytes(dir.file("CASE.bak")), "case");
}

// The binary case file: its bytes survive unchanged.
TEST_F(BackupFileTest, CaseFileBytesAreKept) {
  const std::string name = dir.file("WMrd.dat");
  const std::string bytes("\x00\x01\xff\r\n\x1a", 6);
  WriteFileBytes(name, bytes);
  WriteFileBytes(dir.file("WMrd.bak"), "older backup");
  BackupFile(name);
  EXPECT_EQ(ReadFileBytes(dir.file("WMrd.bak")), bytes);
}

// A name that is not a regular file has nothing to keep.
TEST_F(BackupFileTest, DirectoryOfThatNameIsLeftAlone) {
  fs::create_directory(dir.path() / "Trayex.txt");
  ConsoleCapture console;
  EXPECT_EQ(StatusOf([&] { BackupFile(dir.file("Trayex.txt")); }), -1);
  EXPECT_TRUE(fs::is_directory(dir.path() / "Trayex.txt"));
  EXPECT_FALSE(fs::exists(dir.path() / "Trayex.bak"));
  EXPECT_EQ(console.text(), "");
}

// The old backup name is taken by a non-empty directory: it cannot be
// deleted and the file cannot be renamed onto it. The run stops before the
// caller writes anything, and the file keeps its content.
TEST_F(BackupFileTest, FailingBackupStopsAndKeepsTheFile) {
  const std::string report = dir.file("Trayex.txt");
  fs::create_directory(dir.path() / "Trayex.bak");
  WriteFileBytes(dir.file("Trayex.bak/inside"), "x");
  WriteFileBytes(report, "the only report");
  const struct {
    std::uint8_t language;
    std::string message;
  } cases[] = {{1, "The backup of the file " + report + " cannot be made\n"},
               {2, "Невозможно создать резервную копию файла " + report + "\n"}};
  for (const auto& k : cases) {
    SetInterfaceLanguage(k.language);
    ConsoleCapture console;
    EXPECT_EQ(StatusOf([&] { BackupFile(report); }), 1);
    EXPECT_EQ(console.text(), k.message);
    EXPECT_EQ(ReadFileBytes(report), "the only report");
    EXPECT_EQ(ReadFileBytes(dir.file("Trayex.bak/inside")), "x");
  }
}

// A directory without write permission: the rename fails. (The superuser
// ignores the permission, so the case cannot be made there.)
TEST_F(BackupFileTest, ReadOnlyDirectoryStopsAndKeepsTheFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  const fs::path sub = dir.path() / "locked";
  fs::create_directory(sub);
  const std::string report = (sub / "Trayex.txt").string();
  WriteFileBytes(report, "report");
  fs::permissions(sub, fs::perms::owner_read | fs::perms::owner_exec);
  ConsoleCapture console;
  const int status = StatusOf([&] { BackupFile(report); });
  fs::permissions(sub, fs::perms::owner_all);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(console.text(), "The backup of the file " + report + " cannot be made\n");
  EXPECT_EQ(ReadFileBytes(report), "report");
}

// A file whose backup name is its own name (x.bak) cannot be kept: the run
// stops instead of deleting the file as its own "old backup".
TEST_F(BackupFileTest, FileThatIsItsOwnBackupNameIsNotDeleted) {
  const std::string name = dir.file("Trayex.bak");
  WriteFileBytes(name, "keep me");
  ConsoleCapture console;
  EXPECT_EQ(StatusOf([&] { BackupFile(name); }), 1);
  EXPECT_EQ(console.text(), "The backup of the file " + name + " cannot be made\n");
  EXPECT_EQ(ReadFileBytes(name), "keep me");
}

}  // namespace
}  // namespace rectify
