// The backup of a file before it is written anew.

#include "platform/backup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/interface_language.h"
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

// Second run: the first report is kept as Trayex.bak, a second name of the
// same file, while Trayex.txt keeps it too until the new report takes that
// name. Third run: that backup is replaced by the second report. One
// generation survives.
TEST_F(BackupFileTest, SecondAndThirdRun) {
  const std::string report = dir.file("Trayex.txt");
  const std::string backup = dir.file("Trayex.bak");
  const std::string next = dir.file("next");
  ConsoleCapture console;

  EXPECT_EQ(BackupFile(report), BackupKept::None);  // first run
  WriteFileBytes(next, "first report");
  fs::rename(next, report);

  EXPECT_EQ(BackupFile(report), BackupKept::Linked);  // second run
  EXPECT_EQ(ReadFileBytes(report), "first report");
  EXPECT_EQ(ReadFileBytes(backup), "first report");
  EXPECT_TRUE(fs::equivalent(report, backup));
  WriteFileBytes(next, "second report");
  fs::rename(next, report);

  EXPECT_EQ(BackupFile(report), BackupKept::Linked);  // third run
  EXPECT_EQ(ReadFileBytes(backup), "second report");
  WriteFileBytes(next, "third report");
  fs::rename(next, report);
  EXPECT_EQ(ReadFileBytes(report), "third report");
  EXPECT_EQ(ReadFileBytes(backup), "second report");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
  EXPECT_EQ(console.text(), "");
}

// The old file is kept by its status, not by whether it can be opened: a
// report nobody may write or read is kept all the same. (The superuser may
// open any file; the status decides for every user alike.)
TEST_F(BackupFileTest, AFileThatCannotBeOpenedIsKeptAllTheSame) {
  const std::string report = dir.file("Trayex.txt");
  WriteFileBytes(report, "a report kept read-only");
  fs::permissions(report, fs::perms::none);
  EXPECT_EQ(BackupFile(report), BackupKept::Linked);
  fs::permissions(dir.file("Trayex.bak"), fs::perms::owner_read);
  EXPECT_EQ(ReadFileBytes(dir.file("Trayex.bak")), "a report kept read-only");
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
  EXPECT_EQ(ReadFileBytes(name), "case");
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

// A directory that cannot be written: the rename fails. The file system
// refuses through its seam, so that the superuser (whom permissions do not
// bind) meets the refusal too.
TEST_F(BackupFileTest, ReadOnlyDirectoryStopsAndKeepsTheFile) {
  const fs::path sub = dir.path() / "locked";
  fs::create_directory(sub);
  const std::string report = (sub / "Trayex.txt").string();
  WriteFileBytes(report, "report");
  WriteFileBytes((sub / "Trayex.bak").string(), "older report");
  RefuseChangesIn(sub.string());
  ConsoleCapture console;
  const int status = StatusOf([&] { BackupFile(report); });
  RefuseChangesIn(std::nullopt);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(console.text(), "The backup of the file " + report + " cannot be made\n");
  EXPECT_EQ(ReadFileBytes(report), "report");
  EXPECT_EQ(ReadFileBytes((sub / "Trayex.bak").string()), "older report");
}

// The rules of the backup names: the case file and the report lose their
// extension, the other outputs keep their whole name (Trayex.svg would
// otherwise take Trayex.bak, the report's backup).
TEST(BackupNameTest, EachRuleNamesItsBackup) {
  const struct {
    BackupRule rule;
    std::string name, backup;
  } cases[] = {
      {BackupRule::Extension, "/work/Trayex.txt", "/work/Trayex.bak"},
      {BackupRule::WholeName, "/work/Trayex.csv", "/work/Trayex.csv.bak"},
      {BackupRule::WholeName, "/work/Trayex.svg", "/work/Trayex.svg.bak"},
      {BackupRule::WholeName, "Wilson.dat", "Wilson.dat.bak"},
      {BackupRule::None, "/work/WMrl.dat", ""},
  };
  for (const auto& k : cases) EXPECT_EQ(BackupName(k.name, k.rule), k.backup) << k.name;
}

// A backup name that is a device, a pipe or a directory is not replaced:
// the backup cannot be made. A symbolic link there is replaced itself, and
// what it names is left alone.
TEST_F(BackupFileTest, ABackupNameThatIsNotARegularFileIsNotReplaced) {
  const std::string report = dir.file("Trayex.txt");
  const std::string backup = dir.file("Trayex.bak");
  WriteFileBytes(report, "report");
  ASSERT_EQ(::mkfifo(backup.c_str(), 0600), 0);
  ConsoleCapture console;
  EXPECT_EQ(StatusOf([&] { BackupFile(report); }), 1);
  EXPECT_EQ(console.text(), "The backup of the file " + report + " cannot be made\n");
  EXPECT_TRUE(fs::is_fifo(backup));
  EXPECT_EQ(ReadFileBytes(report), "report");

  fs::remove(backup);
  WriteFileBytes(dir.file("elsewhere"), "not a backup");
  fs::create_symlink(dir.file("elsewhere"), backup);
  BackupFile(report);
  EXPECT_FALSE(fs::is_symlink(backup));
  EXPECT_EQ(ReadFileBytes(backup), "report");
  EXPECT_EQ(ReadFileBytes(dir.file("elsewhere")), "not a backup");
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
