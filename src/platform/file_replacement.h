#pragma once
// Files written so that no failure loses what was there before. The new
// content goes to a temporary file beside the target, is flushed and synced
// to the disk, and only then does the old file become its backup and the new
// one take its name, each in one rename. A failure on the way removes the
// temporary and leaves the old file and its old backup as they were.

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace rectify {

// Writes the whole content of the new file into the stream.
using FileContent = std::function<void(std::ostream&)>;

enum class KeepBackup { Yes, No };

// Writes `path` anew with what `fill` writes. With KeepBackup::Yes the
// previous file becomes <name>.bak (platform/backup.h) once the new content
// is safely on the disk. Failures stop the run: 102 "cannot create <path>:
// <reason>" when the temporary cannot be made, 101 "cannot write <path>:
// <reason>" when a write, the sync or the final rename fails, status 1 with
// "The backup of the file <path> cannot be made" when the backup fails.
void ReplaceFile(const std::string& path, const FileContent& fill, KeepBackup backup = KeepBackup::Yes);

// The same, keeping the previous file under a backup name of the caller's
// choosing (for a file whose usual backup name is another file's).
void ReplaceFileKeepingBackupAs(const std::string& path, const std::string& backup, const FileContent& fill);

// Rewrites part of an existing file the same safe way: its bytes are copied,
// `bytes` put at `offset` (the file grows if it is shorter), and the copy
// takes the file's name; no backup is made. The file must be open for
// reading and writing (102 "cannot open <path> for reading and writing").
void RewriteFilePart(const std::string& path, std::size_t offset, std::string_view bytes);

// Test seam: the step of every following replacement fails with the error
// (errno value) until it is cleared with std::nullopt.
enum class ReplacementStep { Create, Write, Sync, Backup, Rename };
void FailReplacementStep(std::optional<ReplacementStep> step, int error = 0);

}  // namespace rectify
