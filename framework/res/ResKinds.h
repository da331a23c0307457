#pragma once
// The eight resource kinds. Names listed in the packaged resource list are asset bundles,
// bundle assets or bundle scenes; other names are chosen by prefix:
//
//   "Resources/" + path      a packaged resource (engine::Resources, whatever kind it is)
//   "NetImage:" + url        a downloaded image        "NetText:" + url   a downloaded text
//   "LocalMusic:" + path     a local audio clip        "HotUpdateRes:" + file   a hot-update file
//
// Asynchronous loads run as tasks of the resource manager in two steps, one frame apart at the
// earliest: the first checks that someone still wants the resource (a count of 0 fails at once,
// without touching the disk or the network) and starts the work, the second looks at the result.
// Every failure is logged and reported to the listeners as false.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/WebClient.h"
#include "engine/net/WebImage.h"
#include "framework/res/AbstractRes.h"

namespace vantor {

class AssetBundle;

// A downloaded image: the facts of its header and its encoded bytes (nothing is decoded).
struct NetTexture {
    engine::ImageInfo info;
    std::vector<uint8_t> bytes;
};

// What the download queue (ResDownloader) asks of a resource that is fetched to a file.
class IDownloadTask {
public:
    virtual ~IDownloadTask() = default;
    virtual std::string localResPath() const = 0;
    // Someone still wants it (its count is above 0).
    virtual bool needDownload() const = 0;
    virtual std::string url() const = 0;
    virtual int fileSize() const = 0;
    virtual bool logError() const = 0;
    virtual void SetDownloadProgress(int total, int downloaded) = 0;
    virtual void DeleteOldResFile() = 0;
    virtual void OnDownLoadResult(bool result) = 0;
    virtual bool OnValidCheck(const std::vector<uint8_t>& bytes) = 0;
};

class AssetBundleRes final : public AbstractRes {
public:
    static AssetBundleRes* Allocate(const std::string& name);
    // Bundles loaded now.
    static int activeCount() { return s_ActiveCount; }
    // The registry dropped every resource at once (it is going away).
    static void ForgetActiveCount() { s_ActiveCount = 0; }

    std::shared_ptr<AssetBundle> assetBundle() const;

    bool UnloadImage(bool flag) override;
    bool LoadSync() override;
    void LoadAsync() override;
    const std::vector<std::string>* GetDependResList() const override;
    void AcceptLoaderStrategySync(ResLoader* loader, IResLoaderStrategy* strategy) override;
    void AcceptLoaderStrategyAsync(ResLoader* loader, IResLoaderStrategy* strategy) override;
    void OnCacheReset() override;
    void Recycle2Cache() override { RecycleTo(this); }
    engine::Routine StartIEnumeratorTask(std::function<void()> finish) override;

protected:
    void OnReleaseRes() override;

private:
    // The bundle's file: its persistent "Res/" copy when present, else the packaged one; none
    // for a name that would lead outside those folders.
    std::optional<std::string> BundleFile() const;
    void Loaded(std::shared_ptr<AssetBundle> bundle);

    static inline int s_ActiveCount = 0;
    bool m_UnloadFlag = true;
    std::optional<std::vector<std::string>> m_DependResList;
};

// Bundle assets and packaged resources share their unload rule: the asset reference goes.
class BaseRes : public AbstractRes {
protected:
    void OnReleaseRes() override;
};

class AssetRes : public BaseRes {
public:
    static AssetRes* Allocate(const std::string& name);

    // The one bundle the asset lives in, or none when the list does not tell it.
    const std::string* assetBundleName() const;

    bool LoadSync() override;
    void LoadAsync() override;
    const std::vector<std::string>* GetDependResList() const override;
    void AcceptLoaderStrategySync(ResLoader* loader, IResLoaderStrategy* strategy) override;
    void AcceptLoaderStrategyAsync(ResLoader* loader, IResLoaderStrategy* strategy) override;
    void OnCacheReset() override;
    void Recycle2Cache() override { RecycleTo(this); }
    engine::Routine StartIEnumeratorTask(std::function<void()> finish) override;

    // Its bundle was unloaded together with the assets loaded from it.
    void DropAssetOfUnloadedBundle() { set_asset({}); }

protected:
    void InitAssetBundleName();
    // The bundle resource when it is registered with its bundle loaded; logs otherwise.
    AssetBundleRes* LoadedBundle() const;
    // A list entry that names no bundle: the cause again, and the listeners told false.
    void FailWithoutBundle();

    std::optional<std::vector<std::string>> m_AssetBundleArray;
    std::string m_InitError;
};

// A scene kept in a bundle: ready once its bundle is; the scene manager opens it.
class SceneRes final : public AssetRes {
public:
    static SceneRes* Allocate(const std::string& name);
    bool LoadSync() override;
    void LoadAsync() override;
    void Recycle2Cache() override { RecycleTo(this); }
};

class InternalRes final : public BaseRes {
public:
    static constexpr const char* PREFIX_KEY = "Resources/";
    static InternalRes* Allocate(const std::string& name);
    // "Resources/UI/UIRoot" gives "UI/UIRoot".
    static std::string Name2Path(const std::string& name);

    bool LoadSync() override;
    void LoadAsync() override;
    void AcceptLoaderStrategySync(ResLoader* loader, IResLoaderStrategy* strategy) override;
    void AcceptLoaderStrategyAsync(ResLoader* loader, IResLoaderStrategy* strategy) override;
    void Recycle2Cache() override { RecycleTo(this); }
    engine::Routine StartIEnumeratorTask(std::function<void()> finish) override;
};

// Downloaded images and texts and local audio clips: asynchronous only, fetched inside their own
// load task.
class FetchedRes : public AbstractRes, public IDownloadTask {
public:
    bool LoadSync() override { return false; }
    void LoadAsync() override;
    engine::Routine StartIEnumeratorTask(std::function<void()> finish) override;

    // IDownloadTask
    std::string localResPath() const override;
    bool needDownload() const override { return refCount() > 0; }
    std::string url() const override { return m_Url; }
    int fileSize() const override { return 1; }
    bool logError() const override { return true; }
    void SetDownloadProgress(int, int) override {}
    void DeleteOldResFile() override {}
    void OnDownLoadResult(bool result) override;
    bool OnValidCheck(const std::vector<uint8_t>&) override { return true; }

    void OnCacheReset() override;

protected:
    // A fetched kind T from its pool, its url the name without T's prefix.
    template <class T>
    static T* FromPoolWithUrl(const std::string& name) {
        T* res = FromPool<T>(name);
        if (res) static_cast<FetchedRes*>(res)->SetUrl(name.substr(std::string(T::PREFIX_KEY).size()));
        return res;
    }
    void SetUrl(const std::string& url);
    float CalculateProgress() const override;
    void OnReleaseRes() override;
    // The fetch: the address shown in errors, how to start it, and what a good answer yields.
    virtual std::string FetchAddress() const { return m_Url; }
    virtual engine::WebRequest MakeRequest() const;
    virtual const char* NotDoneText() const = 0;
    // False (after logging) when the answer cannot be used.
    virtual bool TakeResult(const engine::WebResponse& response) = 0;
    // A local file is read instead of fetched (local audio).
    virtual bool readsLocalFile() const { return false; }

    std::string m_Url;
    std::string m_HashCode;
    ResAsset m_RawAsset;
    std::shared_ptr<engine::WebTransfer> m_WWW;
};

class NetImageRes final : public FetchedRes {
public:
    static constexpr const char* PREFIX_KEY = "NetImage:";
    static NetImageRes* Allocate(const std::string& name);
    void Recycle2Cache() override { RecycleTo(this); }

protected:
    engine::WebRequest MakeRequest() const override;
    const char* NotDoneText() const override { return "NetImageRes WWW Not Done! Url:"; }
    bool TakeResult(const engine::WebResponse& response) override;
};

class NetTextRes final : public FetchedRes {
public:
    static constexpr const char* PREFIX_KEY = "NetText:";
    static NetTextRes* Allocate(const std::string& name);
    // The downloaded text (a std::string).
    ResAsset rawAsset() const override { return m_RawAsset; }
    void Recycle2Cache() override { RecycleTo(this); }

protected:
    const char* NotDoneText() const override { return "NetTextRes WWW Not Done! Url:"; }
    bool TakeResult(const engine::WebResponse& response) override;
};

class LocalAudioRes final : public FetchedRes {
public:
    static constexpr const char* PREFIX_KEY = "LocalMusic:";
    static LocalAudioRes* Allocate(const std::string& name);
    std::string localResPath() const override { return m_Url; }
    void Recycle2Cache() override { RecycleTo(this); }

protected:
    std::string FetchAddress() const override { return "file://" + m_Url; }
    const char* NotDoneText() const override { return "LocalAudioRes WWW Not Done! Url:"; }
    bool TakeResult(const engine::WebResponse& response) override;
    bool readsLocalFile() const override { return true; }
};

// A file fetched by the download queue into a local path (hot update).
class HotUpdateRes final : public AbstractRes, public IDownloadTask {
public:
    static constexpr const char* PREFIX_KEY = "HotUpdateRes:";
    using Checker = std::function<bool(const std::vector<uint8_t>&)>;
    static HotUpdateRes* Allocate(const std::string& name);

    // Must be called before loading.
    void SetUpdateInfo(const std::string& localPath, const std::string& url, int fileSize, Checker checker);

    bool LoadSync() override { return false; }
    void LoadAsync() override;

    // IDownloadTask
    std::string localResPath() const override { return m_LocalPath; }
    bool needDownload() const override { return refCount() > 0; }
    std::string url() const override { return m_Url; }
    int fileSize() const override { return m_FileSize; }
    bool logError() const override { return false; }
    void SetDownloadProgress(int total, int downloaded) override;
    void DeleteOldResFile() override {}
    void OnDownLoadResult(bool result) override;
    bool OnValidCheck(const std::vector<uint8_t>& bytes) override;

    void OnCacheReset() override;
    void Recycle2Cache() override { RecycleTo(this); }

protected:
    float CalculateProgress() const override;
    void OnReleaseRes() override;

private:
    std::string m_Url;
    int m_TotalSize = 1;
    int m_DownloadSize = 0;
    std::string m_LocalPath;
    int m_FileSize = 0;
    Checker m_Checker;
};

}  // namespace vantor
