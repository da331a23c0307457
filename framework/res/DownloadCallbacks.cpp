/*
 * Holds the check a downloader makes before it starts a task, logging the reason when it refuses
 * one.
 */
#include "framework/res/DownloadCallbacks.h"

#include "framework/res/ResLog.h"

namespace vantor {

bool AcceptsDownloadTask(bool busy, const std::string& uri, const std::string& localPath, const OnDownloadError& onError,
                         const OnDownloadFinished& onFinished) {
    // The first condition that holds decides, so a busy downloader given an empty uri logs only
    // that it is busy.
    const char* refusal = busy               ? "HttpDownloaderMgr is busy!"
                          : uri.empty()       ? "uri is empty"
                          : localPath.empty() ? "LocalPath is empty"
                          : !onError || !onFinished ? "onError & onFinshed should not be null!"
                                                     : nullptr;
    if (refusal) reslog::Error(refusal);
    return refusal == nullptr;
}

}  // namespace vantor
