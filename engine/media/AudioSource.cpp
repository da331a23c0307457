/*
 * Works out what a source is playing from clip lengths and clock times, without handling samples.
 * Starting a sound adds an entry to a history shared by all sources and passes the clip to the
 * sink if one is set. Position and playing state are later computed from the stored start time,
 * which is shifted on resume to leave out the pause. One-shots are tracked only by their end
 * times.
 */
#include "engine/media/AudioSource.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
std::vector<AudioEvent>& Store() {
    // Allocated once and not freed, so it can still be used while other statics are destroyed at
    // exit.
    static auto* v = new std::vector<AudioEvent>();
    return *v;
}
}  // namespace

const std::vector<AudioEvent>& AudioOutput::Events() { return Store(); }
void AudioOutput::Record(AudioEvent e) {
    auto& s = Store();
    // The 4097th record first drops the oldest 1024, leaving 3073 with the new one. Trimming in
    // blocks avoids shifting the vector on each call, but positions in Events() change.
    if (s.size() >= 4096) s.erase(s.begin(), s.begin() + 1024);  // a bounded history
    s.push_back(std::move(e));
}
void AudioOutput::Clear() { Store().clear(); }

namespace {
// Returns a reference to the slot so that one function serves both setter and getter. The sink is
// not owned: whoever set it must set null before destroying it.
IAudioSink*& SinkSlot() {
    static IAudioSink* sink = nullptr;
    return sink;
}
}  // namespace
void AudioOutput::SetSink(IAudioSink* sink) { SinkSlot() = sink; }
IAudioSink* AudioOutput::Sink() { return SinkSlot(); }

double AudioSource::Now() const { return Time::unscaledTime(); }

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // A disabled source falls silent, as a muted mixer channel would.
    playing_ = false;
    paused_ = false;
    oneShotEnds_.clear();
    if (IAudioSink* sink = AudioOutput::Sink()) sink->Stop(*this);
}

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    paused_ = false;
    // Playing again while already playing restarts from position 0; one-shots under way are not
    // touched.
    startedAt_ = Now();
    AudioOutput::Record({clip->name, GetInstanceID(), mute ? 0.0f : volume, false});
    if (IAudioSink* sink = AudioOutput::Sink()) sink->Play(*this, *clip, 1.0f, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    const float speed = pitch > 0 ? pitch : 1.0f;
    // The end is fixed at the start: a 2 s clip at pitch 2 ends 1 s later, whatever pitch becomes
    // afterwards. Zero or negative pitch counts as 1, which avoids dividing by zero.
    oneShotEnds_.push_back(Now() + oneShot->length / speed);
    AudioOutput::Record({oneShot->name, GetInstanceID(), mute ? 0.0f : volume * volumeScale, true});
    if (IAudioSink* sink = AudioOutput::Sink()) sink->Play(*this, *oneShot, volumeScale, true);
}

void AudioSource::Pause() {
    // A second Pause must not overwrite pausedAt_, or the time already spent paused would count as
    // played.
    if (!playing_ || paused_) return;
    paused_ = true;
    pausedAt_ = Now();
    if (IAudioSink* sink = AudioOutput::Sink()) sink->SetPaused(*this, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    // Started at 10, paused at 13 and resumed at 20, the start becomes 17, so at pitch 1 the
    // position is still 3.
    startedAt_ += Now() - pausedAt_;
    if (IAudioSink* sink = AudioOutput::Sink()) sink->SetPaused(*this, false);
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    oneShotEnds_.clear();
    if (IAudioSink* sink = AudioOutput::Sink()) sink->Stop(*this);
}

float AudioSource::time() const {
    if (!playing_ || !clip || clip->length <= 0) return 0;
    const double now = paused_ ? pausedAt_ : Now();
    const double pos = (now - startedAt_) * std::max(0.0f, pitch);
    if (loop) return static_cast<float>(std::fmod(pos, double(clip->length)));
    return static_cast<float>(std::min(pos, double(clip->length)));
}

bool AudioSource::isPlaying() const {
    const double now = Now();
    // One-shots are tested first, so a paused or stopped main clip does not hide one that is still
    // sounding.
    for (double end : oneShotEnds_)
        if (now < end) return true;
    if (!playing_ || paused_ || !clip) return false;
    if (loop) return true;
    // A 3 s clip at pitch 1.5 is over after 2 s. The pitch 0 test matters for a clip of zero
    // length, where 0 < 0 would fail.
    return (now - startedAt_) * std::max(0.0f, pitch) < clip->length || pitch == 0;
}

void AudioSource::ReadProperties(const nlohmann::json& p, TemplateContext&) {
    loop = p.value("loop", loop);
    mute = p.value("mute", mute);
    playOnAwake = p.value("playOnAwake", playOnAwake);
    volume = std::clamp(p.value("volume", volume), 0.0f, 1.0f);
    pitch = p.value("pitch", pitch);
    // A missing or non-string "clip" leaves the present clip in place.
    if (auto it = p.find("clip"); it != p.end() && it->is_string()) clip = Resources::LoadAudioClip(it->get<std::string>());
}

void AudioSource::WriteProperties(nlohmann::json& p) const {
    p["loop"] = loop;
    p["mute"] = mute;
    p["playOnAwake"] = playOnAwake;
    p["volume"] = volume;
    p["pitch"] = pitch;
}

}  // namespace engine
