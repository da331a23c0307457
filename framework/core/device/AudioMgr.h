#pragma once
// Sound effects and background music by resource name.
//
//     int id = AudioMgr::S()->PlaySound("card-take", false, nullptr, -1);
//     AudioMgr::S()->PlayBg("Music/table", true, nullptr, -1);
//     AudioMgr::S()->set_isSoundEnable(false);          // kept in the player preferences
//
// Each playing sound is a voice (AudioUnit): it owns an audio source on the manager's scene
// object ("[Tools]/AudioMgr"), loads its clip through a resource loader, plays it and detects the
// end of the clip with one timer item on the unscaled clock (clip length + 0.2 s), not by
// polling. Voices are pooled (cache cap 5) and named by ids that count up from 1 and are never
// reused; every operation by id returns false and does nothing for an unknown id. One voice,
// the main unit, is reserved for the music and never pooled.
//
// A switched-off sound still runs: its voice gets an id, plays nothing, and ends (finish
// listener included) as if it had played.
//
// Main thread only.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/media/AudioSource.h"
#include "engine/resources/Assets.h"
#include "framework/core/scene/MonoSingleton.h"
#include "framework/core/collections/ObjectPool.h"
#include "framework/core/base/ResLoaderService.h"
#include "framework/core/base/Run.h"

namespace vantor {

class AudioMgr : public TMonoSingleton<AudioMgr> {
public:
    static constexpr TMonoSingletonAttribute kMonoSingletonAttribute{"[Tools]/AudioMgr"};
    static constexpr const char* SOUND_STATE_RECORD_KEY = "sound_state_key_1087";
    static constexpr const char* MUSIC_STATE_RECORD_KEY = "music_state_key_1088";
    // Added to every clip's length before its end is reported.
    static constexpr float kEndMargin = 0.2f;
    // A clip that has not arrived this long (unscaled seconds) after a play ends its voice like a
    // failed load, so a clip that never loads does not keep a voice and its source per play.
    static constexpr float kLoadTimeout = 5.0f;

    // One voice.
    class AudioUnit final : public ICacheAble, public ICacheType {
    public:
        AudioUnit() = default;
        ~AudioUnit() override;
        AudioUnit(const AudioUnit&) = delete;
        AudioUnit& operator=(const AudioUnit&) = delete;

        // A voice from the pool; null when the pool's creation cap is reached.
        static AudioUnit* Allocate();
        static AudioUnit* GetAudioUnitByID(int id);

        // Starts `name` on this voice under a new id (see the header comment). An empty name, or
        // the name the voice already has, changes nothing. The source is created on `root` on
        // first use, disabled when `isEnable` is false.
        void SetAudio(engine::GameObject* root, const std::string& name, bool loop, bool isEnable);
        // Plays the loaded clip once more, overlapping, and restarts the end-of-clip timer.
        void PlayShoot();
        // Releases the voice (back to the pool unless it is the music voice).
        void Stop();
        void Pause();
        void Resume();
        void SetVolume(float volume);
        void SetPitch(float pitch);
        // Called with the voice id at every end of the clip.
        void SetOnFinishListener(Run<int> l) { m_OnFinishListener = std::move(l); }
        // Called with the voice id when the voice is cleaned up.
        void SetOnStopListener(Run<int> l) { m_OnStopListener = std::move(l); }

        int id() const { return m_ID; }
        const std::string& audioName() const { return m_Name; }
        int playCount() const { return m_PlayCount; }
        bool usedCache() const { return m_UsedCache; }
        void set_usedCache(bool v) { m_UsedCache = v; }
        int customEventID() const { return m_CustomEventID; }
        void set_customEventID(int v) { m_CustomEventID = v; }
        engine::AudioSource* audioSource() const { return m_Source.get(); }
        bool isPause() const { return m_IsPause; }

        void OnCacheReset() override { CleanUp(); }
        bool cacheFlag() const override { return m_IsCache; }
        void set_cacheFlag(bool v) override { m_IsCache = v; }
        void Recycle2Cache() override { Release(); }

        // Voices dropped by a full pool are deleted here, outside of their own callbacks.
        static void FlushDropped();
        // Every voice that holds an id.
        static std::vector<AudioUnit*> Registered();

    private:
        void RegisterID();
        void ReleaseID();
        void CleanUp();
        void Release();
        void OnResLoadFinish(bool ok, const ResAsset& asset);
        void PlayAudioClip();
        void OnResPlayFinish(int count);
        void OnLoadTimeout(int count);
        void PostEndTimer(float delay, int repeat);
        void CancelEndTimer();

        static std::unordered_map<int, AudioUnit*>& Map();
        static std::vector<std::unique_ptr<AudioUnit>>& Dropped();
        static inline int s_NextID = 0;

        int m_ID = -1;
        std::unique_ptr<IResLoader> m_Loader;
        engine::Ref<engine::AudioSource> m_Source;
        std::string m_Name;
        bool m_IsLoop = false;
        std::shared_ptr<engine::AudioClip> m_AudioClip;
        int m_TimeItemID = -1;
        bool m_UsedCache = true;
        bool m_IsCache = false;
        Run<int> m_OnFinishListener;
        Run<int> m_OnStopListener;
        bool m_IsPause = false;
        float m_LeftDelayTime = -1;
        int m_PlayCount = 0;
        int m_CustomEventID = -1;
    };

    AudioMgr() = default;
    ~AudioMgr() override;

    void OnSingletonInit() override;

    bool isSoundEnable() const { return m_IsSoundEnable; }
    void set_isSoundEnable(bool enable);
    bool isMusicEnable() const { return m_IsMusicEnable; }
    void set_isMusicEnable(bool enable);
    // -1: no creation cap. A new value raises the cache cap when that is smaller and becomes
    // the pool's creation cap.
    int maxPlaySoundCount() const { return m_MaxPlaySoundCount; }
    void set_maxPlaySoundCount(int count);

    // Starts `name` as the music (same name: only the listener changes) and returns its id.
    // A positive customEventID is sent on the global bus at every end of the clip, with the
    // voice as the argument.
    int PlayBg(const std::string& name, bool loop = true, Run<int> callBack = nullptr, int customEventID = -1);
    // A new voice's id, or -1 for an empty name, an exhausted pool or any failure.
    int PlaySound(const std::string& name, bool loop = false, Run<int> callBack = nullptr, int customEventID = -1);
    // Plays again on the name's singleton voice (overlapping), or starts one.
    int PlaySoundShoot(const std::string& name);
    // At most one voice per name: -1 while it plays unless `replace`, which stops it first.
    int PlaySoundSingleton(const std::string& name, bool replace);

    bool Stop(int id);
    bool Pause(int id);
    bool Resume(int id);
    bool SetVolume(int id, float volume);
    bool SetPitch(int id, float pitch);
    bool SetOnFinishListener(int id, Run<int> l);
    // The music voice's id; -1 before any music was set.
    int GetBGID() const;

    void Update() override;

protected:
    void OnDestroy() override;

private:
    int m_MaxCacheSoundCount = 5;
    int m_MaxPlaySoundCount = -1;
    AudioUnit* m_MainUnit = nullptr;  // owned: never pooled
    std::unordered_map<std::string, AudioUnit*> m_SingletonSoundMap;
    bool m_IsSoundEnable = true;
    bool m_IsMusicEnable = true;
};

// A list of clips with a name index built on first use. Names are unique within one list.
class AudioClipData {
public:
    using ClipPtr = std::shared_ptr<engine::AudioClip>;

    // A clip at an index drawn from RandomHelper; null when the list is empty.
    ClipPtr GetRandomClip() const;
    // Null outside the list.
    ClipPtr GetAudioClip(int index) const;
    const std::vector<ClipPtr>& audioClipList() const { return m_AudioClips; }
    bool isEmpty() const { return m_AudioClips.empty(); }
    // Ignores null and a name already present.
    void AddAudioClip(ClipPtr clip);
    void ClearAllData();
    ClipPtr Find(const std::string& clipName) const;
    // Ascending by the whole number after the last "_" of each name; two names of which one has
    // no "_" compare as equal (the sort is stable). A part after the last "_" that is no whole
    // number throws std::invalid_argument and leaves the order as it was.
    void SortAsFileName();

private:
    std::vector<ClipPtr> m_AudioClips;
    mutable std::unique_ptr<std::unordered_map<std::string, ClipPtr>> m_AudioMap;
};

}  // namespace vantor
