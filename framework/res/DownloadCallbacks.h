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

// The refusals both downloaders share, each with its error line, in this order: a download runs
// ("HttpDownloaderMgr is busy!"), no address ("uri is empty"), no path ("LocalPath is empty"),
// no error or finish callback ("onError & onFinshed should not be null!").
bool AcceptsDownloadTask(bool busy, const std::string& uri, const std::string& localPath, const OnDownloadError& onError,
                         const OnDownloadFinished& onFinished);

}  // namespace vantor
