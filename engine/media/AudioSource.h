#pragma once
// Audio stand-in: an audio source plays clips described by name and length. There are no samples
// yet, so "playing" is derived from the clip length and the unscaled clock (audio is not slowed
// by the time scale). Every start is recorded in AudioOutput so that tests, and later a real
// mixer, know what a player would hear.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/Assets.h"

namespace engine {

class AudioSource : public Behaviour {
    ENGINE_COMPONENT(AudioSource)
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed; 0 holds the position

    void Play();
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;  // the main clip or a one-shot is sounding
    float time() const;      // position in the main clip, seconds

    void ReadProperties(const nlohmann::json& props, TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    double Now() const;
    bool playing_ = false;
    bool paused_ = false;
    double startedAt_ = 0;  // clock time at which position 0 would have been
    double pausedAt_ = 0;
    std::vector<double> oneShotEnds_;
};

// A real mixer behind the sources (a window backend's audio output). It keeps the source as a
// weak reference and follows its volume, mute and life itself; without a sink nothing sounds.
class IAudioSink {
public:
    virtual ~IAudioSink() = default;
    // Starts a clip on the source: a main clip replaces the source's previous main clip, a
    // one-shot overlaps whatever plays.
    virtual void Play(AudioSource& source, const AudioClip& clip, float volumeScale, bool oneShot) = 0;
    // Silences the source's main clip and its one-shots.
    virtual void Stop(AudioSource& source) = 0;
    virtual void SetPaused(AudioSource& source, bool paused) = 0;
};

// What has been started, in order (a stand-in for the mixer).
struct AudioEvent {
    std::string clip;
    int sourceId;
    float volume;
    bool oneShot;
};
class AudioOutput {
public:
    static const std::vector<AudioEvent>& Events();
    static void Record(AudioEvent e);
    static void Clear();
    // The mixer that plays what the sources start (null: none, the headless case).
    static void SetSink(IAudioSink* sink);
    static IAudioSink* Sink();
};

}  // namespace engine
