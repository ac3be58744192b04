// The data folder: listing, whole-file reads and atomic writes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/result.h"

namespace engine {

inline constexpr std::size_t kDefaultReadLimit = 64u << 20;  // 64 MiB

// Regular files directly inside `folder` whose names match the glob `pattern`
// (fnmatch, e.g. "*.png"), sorted by name. Not recursive; names starting with a dot
// (hidden files, our own temporary files) never match, nor do symbolic links: the game
// writes none, so one in the data folder points somewhere the game has no business in.
Result<std::vector<std::filesystem::path>> list_files(const std::filesystem::path& folder,
                                                       std::string_view pattern);

enum class Links { Follow, Refuse };

// The whole content of a regular file, refused if it is larger than `max_bytes`. With
// Links::Refuse a file that is a symbolic link is refused without opening its target.
Result<std::vector<std::uint8_t>> read_file(const std::filesystem::path& file,
                                            std::size_t max_bytes = kDefaultReadLimit,
                                            Links links = Links::Follow);

// Replaces `file` with `bytes` so that readers see either the old or the new content,
// never a mix: writes a temporary file in the same folder, syncs it and renames it over
// the target. Returns an empty string on success, otherwise the error; on failure the
// temporary file is removed and the old file is untouched.
std::string write_file_atomic(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
std::string write_file_atomic(const std::filesystem::path& file, std::string_view text);

// write_file_atomic's temporary files are named kTempPrefix + "<name>.XXXXXX" + kTempSuffix.
inline constexpr std::string_view kTempPrefix = ".nailspa-";
inline constexpr std::string_view kTempSuffix = ".partial";

// True when `name` has the form of write_file_atomic's temporary files.
bool is_temporary_name(std::string_view name);

// Removes the temporary files that writes killed half way left in `folder` (regular files
// named like write_file_atomic's temporaries). Returns the names removed. Run at start,
// before anything writes there.
std::vector<std::string> remove_stale_temporaries(const std::filesystem::path& folder);

// Empty when `path` may be replaced by a write: nothing is there yet, or a regular file.
// Otherwise why not (a folder, FIFO, device, socket or symbolic link is never replaced).
std::string replaceable_file_problem(const std::filesystem::path& path);

// True when `folder` is an existing directory this process may create files in.
bool is_writable_folder(const std::filesystem::path& folder);

}  // namespace engine
