#include "framework/core/base/ResLoaderService.h"

#include <vector>

#include "engine/resources/Assets.h"
#include "engine/resources/Resources.h"
#include "framework/core/text/Log.h"

namespace vantor {

namespace {

int g_ActiveStandInLoaders = 0;

// Loads audio clips through the engine's packaged resources.
class AudioClipLoader final : public IResLoader {
public:
    AudioClipLoader() { ++g_ActiveStandInLoaders; }
    ~AudioClipLoader() override {
        if (!*alive_) return;
        *alive_ = false;
        --g_ActiveStandInLoaders;
    }

    void Add2Load(const std::string& name, Listener listener, bool) override {
        if (name.empty()) {
            Log::e("Res Name Is Null.");
            return;
        }
        queue_.push_back({name, std::move(listener)});
    }

    void LoadAsync(std::function<void()> allDone) override {
        auto pending = std::make_shared<size_t>(queue_.size());
        auto done = std::make_shared<std::function<void()>>(std::move(allDone));
        std::vector<Item> items;
        items.swap(queue_);
        for (auto& item : items) {
            engine::Resources::LoadAsync<engine::AudioClip>(
                item.name, [alive = alive_, listener = std::move(item.listener), pending, done, this](
                               std::shared_ptr<engine::AudioClip> clip) {
                    if (!*alive) return;
                    if (clip) held_.push_back(clip);
                    if (listener) listener(clip != nullptr, clip ? ResAsset(clip) : ResAsset());
                    if (!*alive) return;  // the listener released this loader
                    if (--*pending == 0 && *done) (*done)();
                });
        }
        if (items.empty() && *done) (*done)();
    }

    void Recycle2Cache() override {
        if (!*alive_) return;
        *alive_ = false;
        --g_ActiveStandInLoaders;
        held_.clear();
        queue_.clear();
    }

private:
    struct Item {
        std::string name;
        Listener listener;
    };
    std::vector<Item> queue_;
    std::vector<std::shared_ptr<engine::AudioClip>> held_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

ResLoaderService::Factory& FactorySlot() {
    static ResLoaderService::Factory f;
    return f;
}
std::function<ResLoaderService::Counters()>& CounterSlot() {
    static std::function<ResLoaderService::Counters()> c;
    return c;
}

}  // namespace

std::unique_ptr<IResLoader> ResLoaderService::Allocate(const std::string& name) {
    if (const auto& f = FactorySlot())
        if (auto loader = f(name)) return loader;
    return std::make_unique<AudioClipLoader>();
}

ResLoaderService::Counters ResLoaderService::counters() {
    if (const auto& c = CounterSlot()) return c();
    Counters out;
    out.activeResLoaderCount = g_ActiveStandInLoaders;
    return out;
}

void ResLoaderService::SetFactory(Factory factory) { FactorySlot() = std::move(factory); }
void ResLoaderService::SetCounters(std::function<Counters()> counters) { CounterSlot() = std::move(counters); }

}  // namespace vantor
