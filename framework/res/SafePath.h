#pragma once
// Turning names that came from outside the program (a downloaded resource list, an update
// record, an archive entry) into file paths. A name qualifies only when it is a relative path of
// plain characters, and the path it makes must stay inside the folder it is meant for, also
// when a folder on the way is a link, before anything is opened, deleted or moved.
#include <optional>
#include <string>
#include <string_view>

namespace vantor::SafePath {

// Non-empty; only ASCII letters, digits, '_', '-', '.' and '/'; no leading '/', no empty, "."
// or ".." segment (so no drive letter, no backslash, no parent step, no doubled separator).
bool IsSafeRelativeName(std::string_view name);

// `root` joined with `name` when the name is safe and the resolved result (links of existing
// folders followed) lies strictly inside the resolved `root`; none otherwise. `root` may or may
// not end in '/'.
std::optional<std::string> Under(const std::string& root, std::string_view name);

// Whether `path` (already joined) resolves to a place strictly inside `root`.
bool IsInside(const std::string& root, const std::string& path);

}  // namespace vantor::SafePath
