#pragma once
// Files written so that no failure loses what was there before. The new
// content goes to a temporary file beside the target, is flushed and synced
// to the disk, and only then does the old file become its backup (a hard
// link: the old file keeps its name meanwhile) and the new one take its
// name in one rename. The name is there at every instant, and a run killed
// at any moment leaves at most the temporary. A failure on the way removes
// the temporary and leaves the old file and its old backup as they were;
// only a failure of the last rename finds the older backup replaced by the
// old file.
//
// Only a regular file (or a name not yet there) is replaced that way. A
// symbolic link is followed to what it names, which is treated by the same
// rule, with its backup beside it, unless it is a link of another user in a
// sticky directory every user may write (the kernel's protected_symlinks
// rule): that stops the run, status 102. A device, a pipe or any other file
// that is not a regular one (/dev/null, /dev/stdout) is opened and written
// in place: no temporary, no rename, no backup.

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backup.h"

namespace rectify {

// Writes the whole content of the new file into the stream.
using FileContent = std::function<void(std::ostream&)>;

// Writes `path` anew with what `fill` writes. The previous file becomes its
// backup under the rule (platform/backup.h) once the new content is safely
// on the disk; the new file keeps the mode of the one it replaces. Failures
// stop the run: 102 "cannot create <path>: <reason>" when the temporary
// cannot be made ("cannot open <path> for writing: <reason>" for a file
// written in place), 101 "cannot write <path>: <reason>" when a write, the
// sync or the final rename fails, status 1 with "The backup of the file
// <path> cannot be made" when the backup fails. SIGINT and SIGTERM remove
// the temporary (platform/signals.h) and wait while the old file becomes
// the backup and the new one takes its name.
void ReplaceFile(const std::string& path, const FileContent& fill, BackupRule backup = BackupRule::Extension);

// The same, for a file the run can do without: a failure stops nothing and
// comes back as the line the stop would have printed ("cannot create
// <path>: <reason>", or the backup's message without its line break);
// nothing when the file is written.
std::optional<std::string> TryReplaceFile(const std::string& path, const FileContent& fill,
                                          BackupRule backup = BackupRule::Extension);

// Rewrites part of an existing file the same safe way: its bytes are copied,
// `bytes` put at `offset` (the file grows if it is shorter), and the copy
// takes the file's name; no backup is made. The file must be open for
// reading and writing (102 "cannot open <path> for reading and writing").
// A file that is not a regular one has no rest to keep: the bytes are
// written to it in place.
void RewriteFilePart(const std::string& path, std::size_t offset, std::string_view bytes);

// Test seam: the step of every following replacement fails with the error
// (errno value) until it is cleared with std::nullopt; with endProcess the
// process ends there instead (_exit, status kEndedAtStep), as a kill at
// that moment would end it.
enum class ReplacementStep { Create, Write, Sync, Backup, Rename };
void FailReplacementStep(std::optional<ReplacementStep> step, int error = 0, bool endProcess = false);
inline constexpr int kEndedAtStep = 137;

}  // namespace rectify
