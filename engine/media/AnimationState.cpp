/*
 * Moves animation clocks along and fires the events and completions they pass. Update walks a copy
 * of the track list into TrackEntry::Advance, which calls handlers that may replace or clear the
 * entry being advanced. The entry's back pointer to its state ties this together: it is nulled
 * before End fires and when the state is dropped, and Advance tests it again after handlers to
 * know whether to go on. Skins are handled separately, as a checked pointer into the skeleton
 * data.
 */
#include "engine/media/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/base/PlatformLog.h"
#include "engine/media/MediaLog.h"

namespace engine {

namespace {
// A looping entry with a tiny duration and a huge delta would otherwise fire without end in
// one update; past this many cycles the rest of the delta is skipped silently.
constexpr int kMaxCyclesPerUpdate = 1000;
}  // namespace

// ---- TrackEntry ----

float TrackEntry::animationTime() const {
    const float d = animation_->duration;
    if (d <= 0) return 0;
    // With a duration of 2, track time 5 reads 1 when looping and 2 when not; exactly 2 reads 0
    // when looping.
    if (loop) return std::fmod(trackTime_, d);
    return std::min(trackTime_, d);
}

bool TrackEntry::isCurrent() const { return Alive(); }

bool TrackEntry::Alive() const {
    // The null test comes first because a dropped state can no longer be read.
    return state_ && track_ < static_cast<int>(state_->tracks_.size()) && state_->tracks_[track_].get() == this;
}

void TrackEntry::Advance(float delta) {
    trackTime_ += delta * std::max(0.0f, timeScale);
    if (finished_) return;
    // Kept in a local because a handler can null state_; it is used only after Alive() has
    // confirmed the state.
    AnimationState* st = state_;
    const auto& events = animation_->events;
    const double d = animation_->duration;
    int cycles = 0;
    // With a looping duration of 1, an event at 0.25 and track time going from 0 to 1.5, this
    // fires the event, Complete, the event again for 1.25, then stops because the next end is 2.
    while (Alive()) {
        if (nextEvent_ < events.size()) {
            const double at = static_cast<double>(cycle_) * d + events[nextEvent_].time;
            if (at > trackTime_) break;
            const SkeletonEvent ev{events[nextEvent_].name, events[nextEvent_].time};
            // The index moves on before the handlers run, so an Update called from a handler does
            // not fire the same event twice.
            ++nextEvent_;
            Event.Invoke(this, ev);
            if (Alive()) st->Event.Invoke(this, ev);
            continue;
        }
        const double end = static_cast<double>(cycle_ + 1) * d;
        if (end > trackTime_) break;
        ++completions_;
        if (!loop) finished_ = true;
        ++cycle_;
        nextEvent_ = 0;
        Complete.Invoke(this);
        if (Alive()) st->Complete.Invoke(this);
        // A zero duration puts the end at 0 in each cycle, so without this exit the loop would run
        // on to the cycle cap.
        if (finished_ || d <= 0) break;
        if (++cycles >= kMaxCyclesPerUpdate) {
            // From 0 with duration 0.5 and track time 600, 1000 completions cover 500 seconds;
            // cycle_ then jumps to 1200 and the other 200 completions are not fired or counted.
            cycle_ = static_cast<long long>(std::floor(trackTime_ / d));
            // Events already passed in the cycle jumped to are stepped over, or the next Update
            // would fire them late.
            while (nextEvent_ < events.size() && static_cast<double>(cycle_) * d + events[nextEvent_].time <= trackTime_)
                ++nextEvent_;
            break;
        }
    }
}

// ---- Skeleton ----

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

bool Skeleton::SetSkin(std::string_view name) {
    const SkeletonData::Skin* s = data_->FindSkin(name);
    if (!s) {
        media_detail::WarnOnce("Skeleton '" + data_->name() + "': no skin '" + std::string(name) + "'");
        return false;
    }
    skin_ = s;
    return true;
}

bool Skeleton::SetSkin(const SkeletonData::Skin* skin) {
    if (skin) {
        bool ours = false;
        // Compared by address, so a skin of the same name from other data does not pass.
        for (const auto& s : data_->skins()) ours = ours || &s == skin;
        if (!ours) {
            PlatformLog::Error("Skeleton '" + data_->name() + "': the skin '" + skin->name + "' belongs to other data");
            return false;
        }
    }
    skin_ = skin;
    return true;
}

// ---- AnimationState ----

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

AnimationState::~AnimationState() { Detach(); }

void AnimationState::Detach() {
    // Callers may still hold entries after the state is gone, so their back pointers must be
    // nulled before the list is emptied.
    for (auto& e : tracks_)
        if (e) e->state_ = nullptr;
    tracks_.clear();
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const SkeletonData::Animation* anim = data_->FindAnimation(name);
    if (!anim) {
        media_detail::WarnOnce("Skeleton '" + data_->name() + "': no animation '" + std::string(name) + "'");
        return nullptr;
    }
    if (track < 0) {
        PlatformLog::Error("Skeleton '" + data_->name() + "': track " + std::to_string(track) + " does not exist");
        return nullptr;
    }
    // Using track 3 on an empty state creates slots 0 to 3, with 0 to 2 null; code that walks the
    // tracks must expect nulls.
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(track + 1);
    auto entry = std::make_shared<TrackEntry>();
    entry->data_ = data_;
    entry->animation_ = anim;
    entry->state_ = this;
    entry->track_ = track;
    entry->loop = loop;
    std::shared_ptr<TrackEntry> old = std::move(tracks_[track]);
    // The new entry is in place before the old one's End fires, so an End handler sees it as
    // current and may itself replace it; the returned entry can then already be off its track.
    tracks_[track] = entry;
    if (old) EndEntry(old);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[track];
}

void AnimationState::EndEntry(const std::shared_ptr<TrackEntry>& e) {
    // Nulled before the handlers run, so isCurrent() is already false inside End.
    e->state_ = nullptr;
    e->End.Invoke(e.get());
    End.Invoke(e.get());
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size() || !tracks_[track]) return;
    // The local pointer keeps the entry alive while its End handlers run.
    std::shared_ptr<TrackEntry> old = std::move(tracks_[track]);
    tracks_[track] = nullptr;
    EndEntry(old);
}

void AnimationState::ClearTracks() {
    // The size is read again each round because an End handler may add tracks.
    for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

void AnimationState::SetEmptyAnimation(int track, float /*mixDuration*/) { ClearTrack(track); }

void AnimationState::Update(float delta) {
    // Written this way round so that NaN becomes 0 as well as negatives; a delta of 0 still fires
    // events due at 0.
    if (!(delta > 0)) delta = 0;
    // The copy keeps the loop valid when handlers resize tracks_, and keeps replaced entries alive
    // until the call ends.
    const std::vector<std::shared_ptr<TrackEntry>> snapshot = tracks_;
    for (const auto& e : snapshot)
        if (e && e->Alive()) e->Advance(delta);
}

}  // namespace engine
