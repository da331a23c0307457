/*
 * Plays music and sound effects through voices, each driving one audio source on the manager's
 * game object. Starting a sound gives the voice a fresh id, loads its clip asynchronously, then
 * plays it and posts a timer for its end; that timer, a failed load or a stop leads to Release,
 * which cleans the voice and returns it to a pool. Callers keep ids rather than pointers, and a
 * shared map resolves them while the voice is active. Music uses one dedicated voice outside the
 * pool. Voices the pool refuses are parked and deleted later by Update or OnDestroy. Clip lists
 * with lookup by name and numeric sorting complete the code.
 */
#include "framework/core/device/AudioMgr.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "framework/core/events/EventSystem.h"
#include "framework/core/text/Log.h"
#include "framework/core/random/RandomHelper.h"
#include "framework/core/time/Timer.h"

namespace vantor {

using AudioUnit = AudioMgr::AudioUnit;

// ---- AudioUnit -------------------------------------------------------------------------------

std::unordered_map<int, AudioUnit*>& AudioUnit::Map() {
    // Allocated with new and not deleted, so a voice destroyed during static destruction can still
    // unregister itself.
    static auto* map = new std::unordered_map<int, AudioUnit*>();
    return *map;
}

// Owns voices waiting for deletion. Release can run deep inside a voice's own methods or timer
// callbacks, so deleting it there would leave the callers above it using a dead object.
std::vector<std::unique_ptr<AudioUnit>>& AudioUnit::Dropped() {
    static auto* dropped = new std::vector<std::unique_ptr<AudioUnit>>();
    return *dropped;
}

AudioUnit::~AudioUnit() {
    ReleaseID();
    if (m_Loader) m_Loader->Recycle2Cache();
}

AudioUnit* AudioUnit::Allocate() { return ObjectPool<AudioUnit>::S().Allocate(); }

AudioUnit* AudioUnit::GetAudioUnitByID(int id) {
    auto it = Map().find(id);
    return it == Map().end() ? nullptr : it->second;
}

// Returns a copy, because stopping a voice erases it from the map and would invalidate an
// iteration over the map itself.
std::vector<AudioUnit*> AudioUnit::Registered() {
    std::vector<AudioUnit*> out;
    for (auto& [id, unit] : Map()) out.push_back(unit);
    return out;
}

void AudioUnit::FlushDropped() { Dropped().clear(); }

// Ids only count up, so an old id does not resolve to a later sound, and comparing ids before and
// after a callback shows whether the voice was stopped or restarted.
void AudioUnit::RegisterID() {
    m_ID = ++s_NextID;
    Map()[m_ID] = this;
}

void AudioUnit::ReleaseID() {
    if (m_ID < 0) return;
    Map().erase(m_ID);
    m_ID = -1;
}

// Starts a sound on this voice. An empty name, or the name it already holds, changes nothing: the
// sound goes on with the same id and its old loop setting.
void AudioUnit::SetAudio(engine::GameObject* root, const std::string& name, bool loop, bool isEnable) {
    if (name.empty() || name == m_Name) return;
    if (!m_Source && root) {
        // The source is added on first use and stays with the voice through pooling, so isEnable
        // matters only here; later changes reach it through the manager's setters.
        engine::AudioSource* source = root->AddComponent<engine::AudioSource>();
        if (!isEnable) source->set_enabled(false);
        m_Source = source;
    }
    // The old loader is released only after the new one holds its resource, so that a clip
    // shared by the old and the new sound is not unloaded in between.
    std::unique_ptr<IResLoader> previous = std::move(m_Loader);
    // Must come before the new state is set, since it ends the previous sound: it calls the stop
    // listener with the old id, then clears the name, listeners, timer and clip. It does not
    // recycle the old loader, which has already been moved out.
    CleanUp();
    RegisterID();
    m_Loader = ResLoaderService::Allocate("AudioUnit");
    m_IsLoop = loop;
    m_Name = name;
    m_Loader->Add2Load(name, [this](bool ok, const ResAsset& asset) { OnResLoadFinish(ok, asset); });
    if (previous) previous->Recycle2Cache();
    // Posted before the load starts: a load that finishes at once replaces it with the end timer.
    if (Timer* timer = Timer::S())
        m_TimeItemID = timer->Post2Really(Run<int>(this, &AudioUnit::OnLoadTimeout), AudioMgr::kLoadTimeout, 1);
    m_Loader->LoadAsync();
}

void AudioUnit::OnResLoadFinish(bool ok, const ResAsset& asset) {
    if (!ok) {
        Release();
        return;
    }
    // A resource of another type gives null here and ends the voice like a failed load.
    m_AudioClip = asset.As<engine::AudioClip>();
    if (!m_AudioClip) {
        Log::e("Asset Is Invalid AudioClip:" + m_Name);
        Release();
        return;
    }
    PlayAudioClip();
}

void AudioUnit::OnLoadTimeout(int) {
    // This timer has just fired, so its id is forgotten before Release could try to cancel it.
    m_TimeItemID = -1;
    if (m_AudioClip) return;
    Log::w("Audio clip did not load in time:" + m_Name);
    Release();
}

void AudioUnit::PostEndTimer(float delay, int repeat) {
    Timer* timer = Timer::S();
    m_TimeItemID = timer ? timer->Post2Really(Run<int>(this, &AudioUnit::OnResPlayFinish), delay, repeat) : -1;
}

void AudioUnit::CancelEndTimer() {
    // Through the item itself, so that no timer is created while the scene is torn down.
    if (m_TimeItemID > 0)
        if (Timer::TimeItem* item = Timer::TimeItem::GetTimeItemByID(m_TimeItemID)) item->Cancel();
    m_TimeItemID = -1;
}

// Reached once the clip is loaded. Cancelling first removes the load timeout, which shares
// m_TimeItemID with the end timer.
void AudioUnit::PlayAudioClip() {
    engine::AudioSource* source = m_Source.get();
    if (!source || !m_AudioClip) {
        Release();
        return;
    }
    source->clip = m_AudioClip;
    source->loop = m_IsLoop;
    CancelEndTimer();
    // The end is detected by time, not by asking the source, so a muted voice also finishes, calls
    // its listener and returns to the pool. A looping voice gets a repeating timer that reports
    // each pass.
    PostEndTimer(m_AudioClip->length + AudioMgr::kEndMargin, m_IsLoop ? -1 : 1);
    if (source->enabled()) source->Play();
}

void AudioUnit::OnResPlayFinish(int) {
    const int id = m_ID;
    ++m_PlayCount;
    if (m_OnFinishListener) {
        // Called through a copy, because the listener may stop this voice, and CleanUp would then
        // clear the member while it is running.
        const Run<int> listener = m_OnFinishListener;
        listener(id);
        if (m_ID != id) return;  // the listener stopped or restarted this voice
    }
    if (m_CustomEventID > 0) {
        EventSystem::S().Send(m_CustomEventID, EventParams{this});
        if (m_ID != id) return;
    }
    // A looping voice stays active until it is stopped; a single play releases itself here.
    if (!m_IsLoop) Release();
}

void AudioUnit::CleanUp() {
    if (m_OnStopListener) {
        const Run<int> listener = m_OnStopListener;
        // Cleared before the call, so a listener that stops this same voice is not called a second
        // time. The id is still registered at this point, so the listener can look the voice up.
        m_OnStopListener.Clear();
        listener(m_ID);
    }
    ReleaseID();
    m_Name.clear();
    m_OnFinishListener.Clear();
    m_OnStopListener.Clear();
    m_IsPause = false;
    m_LeftDelayTime = -1;
    m_PlayCount = 0;
    m_CustomEventID = -1;
    CancelEndTimer();
    if (engine::AudioSource* source = m_Source.get()) {
        // Stops the source only if it still holds this voice's own clip.
        if (source->clip && source->clip == m_AudioClip) {
            if (source->enabled()) source->Stop();
            source->clip.reset();
        }
        // Volume and pitch return to neutral because the source is reused for the next sound.
        source->volume = 1.0f;
        source->pitch = 1.0f;
    }
    m_AudioClip.reset();
    // The loader goes last, after the source and the voice have dropped their references to the
    // clip it loaded.
    if (m_Loader) {
        m_Loader->Recycle2Cache();
        m_Loader.reset();
    }
}

void AudioUnit::Release() {
    CleanUp();
    // The music voice ends here: it is cleaned but not pooled, so the manager keeps a valid
    // pointer to it.
    if (!m_UsedCache) return;
    // On success the pool has the voice and may hand it out again, so nothing after this line may
    // touch it.
    if (ObjectPool<AudioUnit>::S().Recycle(this)) return;
    // The pool is full: the voice is dropped with its audio source.
    if (engine::AudioSource* source = m_Source.get()) engine::Object::Destroy(source);
    m_Source.reset();
    // Takes ownership of this object; the voice stays valid until FlushDropped runs.
    Dropped().emplace_back(this);
}

// Plays the loaded clip once more over what is sounding and restarts the end timer, so the voice
// lives a full clip length from now. Before the clip has loaded it does nothing.
void AudioUnit::PlayShoot() {
    if (!m_AudioClip) return;
    CancelEndTimer();
    PostEndTimer(m_AudioClip->length + AudioMgr::kEndMargin, m_IsLoop ? -1 : 1);
    if (engine::AudioSource* source = m_Source.get(); source && source->enabled()) source->PlayOneShot(m_AudioClip);
}

void AudioUnit::Stop() { Release(); }

void AudioUnit::Pause() {
    if (m_IsPause) return;
    if (m_TimeItemID > 0) {
        // Keeps the time left until the timer is due, on the unscaled clock. For example, a timer
        // due at 12.5 and paused at 10.0 leaves 2.5 seconds; an overdue one leaves 0.
        if (Timer::TimeItem* item = Timer::TimeItem::GetTimeItemByID(m_TimeItemID))
            m_LeftDelayTime = std::max(0.0f, item->sortScore() - engine::Time::unscaledTime());
        CancelEndTimer();
    }
    m_IsPause = true;
    if (engine::AudioSource* source = m_Source.get(); source && source->enabled()) source->Pause();
}

void AudioUnit::Resume() {
    if (!m_IsPause) return;
    if (m_LeftDelayTime >= 0) {
        const float left = m_LeftDelayTime;
        m_LeftDelayTime = -1;
        if (Timer* timer = Timer::S()) {
            // The remaining time needs a single timer of its own. With 2.5 seconds left of a
            // looping clip, the first end comes after 2.5 seconds, and only then does a repeating
            // timer with the full clip length take over.
            m_TimeItemID = timer->Post2Really(
                [this](int count) {
                    const int id = m_ID;
                    m_TimeItemID = -1;
                    OnResPlayFinish(count);
                    // The finish callbacks may have stopped or restarted the voice, and then no
                    // timer may be posted for the old sound.
                    if (m_ID == id && m_IsLoop && m_AudioClip)
                        PostEndTimer(m_AudioClip->length + AudioMgr::kEndMargin, -1);
                },
                left, 1);
        }
    }
    m_IsPause = false;
    if (engine::AudioSource* source = m_Source.get(); source && source->enabled()) source->UnPause();
}

void AudioUnit::SetVolume(float volume) {
    if (engine::AudioSource* source = m_Source.get()) source->volume = volume;
}

void AudioUnit::SetPitch(float pitch) {
    if (engine::AudioSource* source = m_Source.get()) source->pitch = pitch;
}

// ---- AudioMgr --------------------------------------------------------------------------------

AudioMgr::~AudioMgr() {
    // The music voice is not owned by the pool, so it is deleted by hand.
    delete m_MainUnit;
    m_MainUnit = nullptr;
}

void AudioMgr::OnSingletonInit() {
    // Without a stored value the default of 1 applies, so sound and music start enabled.
    m_IsSoundEnable = engine::PlayerPrefs::GetInt(SOUND_STATE_RECORD_KEY, 1) > 0;
    m_IsMusicEnable = engine::PlayerPrefs::GetInt(MUSIC_STATE_RECORD_KEY, 1) > 0;
    ObjectPool<AudioUnit>::S().Init(m_MaxCacheSoundCount, 1);
    if (!m_MainUnit) {
        m_MainUnit = AudioUnit::Allocate();
        if (!m_MainUnit) m_MainUnit = new AudioUnit();  // the music voice exists whatever the caps
        m_MainUnit->set_usedCache(false);
    }
}

// Stops the effects first and the music voice last; the stop listeners still find the singleton
// map while they run.
void AudioMgr::OnDestroy() {
    // Voices sound through this object's sources: they end with it.
    for (AudioUnit* unit : AudioUnit::Registered())
        if (unit != m_MainUnit) unit->Stop();
    m_SingletonSoundMap.clear();
    if (m_MainUnit) m_MainUnit->Stop();
    // Deletes the voices the pool refused during the stops above, without waiting for another
    // Update.
    AudioUnit::FlushDropped();
}

void AudioMgr::Update() { AudioUnit::FlushDropped(); }

void AudioMgr::set_isSoundEnable(bool enable) {
    if (enable == m_IsSoundEnable) return;
    m_IsSoundEnable = enable;
    engine::PlayerPrefs::SetInt(SOUND_STATE_RECORD_KEY, enable ? 1 : 0);
    engine::AudioSource* music = m_MainUnit ? m_MainUnit->audioSource() : nullptr;
    // Covers the sources of idle pooled voices too, which SetAudio would not adjust on reuse. The
    // music source is left out because it has its own setting.
    for (engine::AudioSource* source : gameObject()->GetComponents<engine::AudioSource>())
        if (source != music) source->set_enabled(enable);
}

void AudioMgr::set_isMusicEnable(bool enable) {
    if (enable == m_IsMusicEnable) return;
    m_IsMusicEnable = enable;
    engine::PlayerPrefs::SetInt(MUSIC_STATE_RECORD_KEY, enable ? 1 : 0);
    if (engine::AudioSource* music = m_MainUnit ? m_MainUnit->audioSource() : nullptr) music->set_enabled(enable);
}

void AudioMgr::set_maxPlaySoundCount(int count) {
    if (count == m_MaxPlaySoundCount) return;
    m_MaxPlaySoundCount = count;
    auto& pool = ObjectPool<AudioUnit>::S();
    // The cache limit is raised with the play limit but not lowered. With a cache of 5, a count of
    // 8 makes both 8; a later count of 3 limits creation to 3 and leaves the cache at 8.
    if (m_MaxCacheSoundCount < count) {
        m_MaxCacheSoundCount = count;
        pool.set_maxCacheCount(count);
    }
    pool.set_maxCreateCount(count);
}

int AudioMgr::PlayBg(const std::string& name, bool loop, Run<int> callBack, int customEventID) {
    if (!m_MainUnit) return -1;
    // Compared before SetAudio, which overwrites the name. The event id is set only for a new
    // track, while the finish listener is replaced even if the same track goes on.
    const bool changed = !name.empty() && name != m_MainUnit->audioName();
    m_MainUnit->SetAudio(gameObject(), name, loop, m_IsMusicEnable);
    if (changed && customEventID > 0) m_MainUnit->set_customEventID(customEventID);
    m_MainUnit->SetOnFinishListener(std::move(callBack));
    return m_MainUnit->id();
}

int AudioMgr::PlaySound(const std::string& name, bool loop, Run<int> callBack, int customEventID) {
    if (name.empty()) return -1;
    try {
        AudioUnit* unit = AudioUnit::Allocate();
        // No voice is available under the pool's limits, so the sound is not played.
        if (!unit) return -1;
        unit->SetAudio(gameObject(), name, loop, m_IsSoundEnable);
        // Read after SetAudio, which assigns the id; it is -1 if the load failed at once. The
        // event id and listener are also set afterwards, because SetAudio clears them.
        const int id = unit->id();
        if (customEventID > 0) unit->set_customEventID(customEventID);
        unit->SetOnFinishListener(std::move(callBack));
        return id;
    } catch (const std::exception& e) {
        Log::e(e);
        return -1;
    }
}

// Allows one voice per name. If the name is already active, the call returns -1, or with replace
// stops the old voice and starts again.
int AudioMgr::PlaySoundSingleton(const std::string& name, bool replace) {
    if (auto it = m_SingletonSoundMap.find(name); it != m_SingletonSoundMap.end()) {
        if (!replace) return -1;
        AudioUnit* old = it->second;
        // Erased before Stop, because the old voice's stop listener erases the same entry and
        // would invalidate this iterator.
        m_SingletonSoundMap.erase(it);
        old->Stop();
    }
    const int id = PlaySound(name, false, nullptr, -1);
    if (id < 0) return id;
    if (AudioUnit* unit = AudioUnit::GetAudioUnitByID(id)) {
        unit->SetOnStopListener([this, name, unit](int) {
            auto it = m_SingletonSoundMap.find(name);
            // The pointer test keeps a voice from removing an entry that now belongs to another
            // voice of the same name.
            if (it != m_SingletonSoundMap.end() && it->second == unit) m_SingletonSoundMap.erase(it);
        });
        m_SingletonSoundMap[name] = unit;
    }
    return id;
}

// Repeats the clip on the voice already active under this name and returns its existing id, or
// starts one if there is none.
int AudioMgr::PlaySoundShoot(const std::string& name) {
    if (auto it = m_SingletonSoundMap.find(name); it != m_SingletonSoundMap.end()) {
        it->second->PlayShoot();
        return it->second->id();
    }
    return PlaySoundSingleton(name, false);
}

bool AudioMgr::Stop(int id) {
    AudioUnit* unit = AudioUnit::GetAudioUnitByID(id);
    if (!unit) return false;
    unit->Stop();
    return true;
}

bool AudioMgr::Pause(int id) {
    AudioUnit* unit = AudioUnit::GetAudioUnitByID(id);
    if (!unit) return false;
    unit->Pause();
    return true;
}

bool AudioMgr::Resume(int id) {
    AudioUnit* unit = AudioUnit::GetAudioUnitByID(id);
    if (!unit) return false;
    unit->Resume();
    return true;
}

bool AudioMgr::SetVolume(int id, float volume) {
    AudioUnit* unit = AudioUnit::GetAudioUnitByID(id);
    if (!unit) return false;
    unit->SetVolume(volume);
    return true;
}

bool AudioMgr::SetPitch(int id, float pitch) {
    AudioUnit* unit = AudioUnit::GetAudioUnitByID(id);
    if (!unit) return false;
    unit->SetPitch(pitch);
    return true;
}

bool AudioMgr::SetOnFinishListener(int id, Run<int> l) {
    AudioUnit* unit = AudioUnit::GetAudioUnitByID(id);
    if (!unit) return false;
    unit->SetOnFinishListener(std::move(l));
    return true;
}

int AudioMgr::GetBGID() const { return m_MainUnit ? m_MainUnit->id() : -1; }

// ---- AudioClipData ---------------------------------------------------------------------------

AudioClipData::ClipPtr AudioClipData::GetRandomClip() const {
    // For an empty list, the bounds check in GetAudioClip turns the index into null.
    const int i = RandomHelper::Range(0, static_cast<int32_t>(m_AudioClips.size()));
    return GetAudioClip(i);
}

AudioClipData::ClipPtr AudioClipData::GetAudioClip(int index) const {
    if (index < 0 || index >= static_cast<int>(m_AudioClips.size())) return nullptr;
    return m_AudioClips[static_cast<size_t>(index)];
}

AudioClipData::ClipPtr AudioClipData::Find(const std::string& clipName) const {
    if (m_AudioClips.empty() && !m_AudioMap) return nullptr;
    if (!m_AudioMap) {
        m_AudioMap = std::make_unique<std::unordered_map<std::string, ClipPtr>>();
        // Filled from back to front so that, among clips of the same name, the first in the list
        // is written last and wins. Null entries are skipped.
        for (auto it = m_AudioClips.rbegin(); it != m_AudioClips.rend(); ++it)
            if (*it) (*m_AudioMap)[(*it)->name] = *it;
    }
    auto it = m_AudioMap->find(clipName);
    return it == m_AudioMap->end() ? nullptr : it->second;
}

void AudioClipData::AddAudioClip(ClipPtr clip) {
    // Null clips and names already present are ignored. Find also builds the map for a non-empty
    // list, so the creation below serves the empty list.
    if (!clip || Find(clip->name)) return;
    if (!m_AudioMap) m_AudioMap = std::make_unique<std::unordered_map<std::string, ClipPtr>>();
    (*m_AudioMap)[clip->name] = clip;
    // The move comes last because the map entry above still needs the clip and its name.
    m_AudioClips.push_back(std::move(clip));
}

void AudioClipData::ClearAllData() {
    m_AudioClips.clear();
    // Dropped with the list, or Find would go on returning the removed clips.
    m_AudioMap.reset();
}

// Orders clips by number rather than by text: "walk_2" comes before "walk_10". All keys are read
// before the list is touched, so a name that throws leaves the order unchanged.
void AudioClipData::SortAsFileName() {
    // The key of each clip: the whole number after its last "_", or none without "_".
    std::vector<std::pair<bool, long long>> keys;
    keys.reserve(m_AudioClips.size());
    for (const auto& clip : m_AudioClips) {
        const std::string& name = clip ? clip->name : std::string();
        const size_t cut = name.rfind('_');
        if (cut == std::string::npos) {
            keys.emplace_back(false, 0);
            continue;
        }
        const std::string part = name.substr(cut + 1);
        char* end = nullptr;
        // strtoll reports overflow only through errno and does not reset it, so an old value would
        // look like a failure.
        errno = 0;
        const long long v = part.empty() ? 0 : std::strtoll(part.c_str(), &end, 10);
        if (part.empty() || errno != 0 || *end != '\0')
            throw std::invalid_argument("SortAsFileName: \"" + name + "\" has no number after its last \"_\"");
        keys.emplace_back(true, v);
    }
    // Insertion sort: stable, and well defined although "no number" compares equal to anything.
    std::vector<size_t> order(m_AudioClips.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto less = [&](size_t a, size_t b) { return keys[a].first && keys[b].first && keys[a].second < keys[b].second; };
    for (size_t i = 1; i < order.size(); ++i) {
        const size_t cur = order[i];
        size_t j = i;
        // A clip without a number stops the shift, so numbered clips do not move past it. The
        // order a_3, a_1, b, a_2 becomes a_1, a_3, b, a_2.
        while (j > 0 && less(cur, order[j - 1])) {
            order[j] = order[j - 1];
            --j;
        }
        order[j] = cur;
    }
    std::vector<ClipPtr> sorted;
    sorted.reserve(order.size());
    for (size_t i : order) sorted.push_back(m_AudioClips[i]);
    // Only the order changes, so the name map remains valid.
    m_AudioClips.swap(sorted);
}

}  // namespace vantor
