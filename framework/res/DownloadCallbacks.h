#pragma once
// The callbacks of the single-file downloaders (HttpDownloaderMgr, WWWDownloader), called on
// the main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vantor {

using OnDownloadBegin = std::function<void(int total)>;
using OnDownloadProgress = std::function<void(int downloaded, int total)>;
using OnDownloadError = std::function<void(const std::string& error)>;
using OnDownloadFinished = std::function<void(const std::string& path, int downloaded, int total)>;
using OnDownloadValidCheck = std::function<bool(const std::vector<uint8_t>& bytes)>;

}  // namespace vantor
