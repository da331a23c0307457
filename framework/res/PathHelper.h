#pragma once
// Path-string helpers.
#include <optional>
#include <string>
#include <vector>

namespace vantor::PathHelper {

// The name cut before its last "." when that "." is not the first character ("a.txt" gives
// "a", ".hidden" stays ".hidden").
std::string FileNameWithoutSuffix(const std::string& name);
// FileNameWithoutSuffix, then the part after the last "/" when that "/" is not the first
// character ("assets/ui/panel/shop.png" gives "shop", "/x.png" gives "/x").
std::string FullAssetPath2Name(const std::string& path);
// The file's folder + "/".
std::string GetFolderPath(const std::string& filePath);
// The folder's files whose names match `pattern` ("*" and "?" wildcards), then those of every
// sub-folder, recursively. A path that is not a folder logs an error and gives an empty list.
std::vector<std::string> GetFiles(const std::string& dir, const std::string& pattern);

}  // namespace vantor::PathHelper
