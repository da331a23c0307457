#pragma once
// The playing side of a skeletal animation: a Skeleton (which skin is worn) and an
// AnimationState (what plays on each track, and when its events and completions happen).
//
// Timing of a track entry
//  - SetAnimation puts a new entry on a track at track time 0; the entry that was there ends.
//  - Update(delta) advances every entry that was on its track when the call began by
//    delta * entry.timeScale. Entries set during the call (by a handler) start advancing with
//    the next Update.
//  - As track time passes, the entry fires, in time order: Event for each named event whose
//    time has been reached (an event at 0 fires on the first Update, one at the very end fires
//    before the completion), then Complete when the end of the animation is reached. A looping
//    entry completes at the end of every cycle and fires its events again in each; a
//    non-looping one completes once and then holds its last frame until it is replaced or
//    cleared. A zero-length looping animation completes once per Update.
//  - End fires when the entry leaves its track: replaced by SetAnimation, or cleared. It does
//    not fire when the whole state is dropped (the graphic re-initialised or destroyed): the
//    handlers may belong to objects that are gone by then.
//  - Handlers of an entry run first, then those of the state (any track). A handler may set or
//    clear animations, on its own track too; once its entry has left the track, nothing more
//    fires for that entry.
// Everything runs on the main thread.
#include <cstddef>  // Delegate.h uses std::max_align_t
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/media/SkeletonData.h"

namespace engine {

class AnimationState;

// A named event as it fires.
struct SkeletonEvent {
    std::string name;
    float time = 0;  // its time within the animation
};

class TrackEntry {
public:
    using Callback = MulticastDelegate<void(TrackEntry*)>;
    using EventCallback = MulticastDelegate<void(TrackEntry*, const SkeletonEvent&)>;

    const SkeletonData::Animation& animation() const { return *animation_; }
    const std::string& animationName() const { return animation_->name; }
    float animationEnd() const { return animation_->duration; }
    int trackIndex() const { return track_; }

    bool loop = false;
    float timeScale = 1.0f;  // negative counts as 0

    // Seconds played (after the entry's time scale).
    float trackTime() const { return trackTime_; }
    // The position within the animation: wraps for a looping entry, holds at the end otherwise.
    float animationTime() const;
    // The end has been reached at least once.
    bool isComplete() const { return completions_ > 0; }
    // Still the entry of its track (false once replaced or cleared, or its state dropped).
    bool isCurrent() const;

    Callback Complete;
    Callback End;
    EventCallback Event;

private:
    friend class AnimationState;
    void Advance(float delta);
    bool Alive() const;

    std::shared_ptr<const SkeletonData> data_;  // keeps animation_ valid
    const SkeletonData::Animation* animation_ = nullptr;
    AnimationState* state_ = nullptr;  // null once the entry left its track
    int track_ = 0;
    float trackTime_ = 0;
    long long cycle_ = 0;        // the cycle whose events and completion come next
    size_t nextEvent_ = 0;       // index into the animation's events within that cycle
    int completions_ = 0;
    bool finished_ = false;      // a non-looping entry after its completion
};

// Which skin a skeleton wears.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    // The worn skin; null for none.
    const SkeletonData::Skin* skin() const { return skin_; }
    // Wears the data's skin of that name. A name the data lacks is logged once and changes
    // nothing (false).
    bool SetSkin(std::string_view name);
    // A skin of this skeleton's data, or null for none; a skin of other data is refused (false).
    bool SetSkin(const SkeletonData::Skin* skin);

private:
    std::shared_ptr<const SkeletonData> data_;
    const SkeletonData::Skin* skin_ = nullptr;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const SkeletonData& data() const { return *data_; }

    // Plays the data's animation `name` on `track` from its start. An animation the data lacks
    // is logged once and changes nothing: the track keeps what it had and null is returned.
    // A negative track is refused the same way.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    // The entry on `track`, or null when the track is empty.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    // Empties a track (its entry ends) / every track.
    void ClearTrack(int track);
    void ClearTracks();
    // Empties the track at once: without poses there is nothing to blend over `mixDuration`.
    void SetEmptyAnimation(int track, float mixDuration);

    void Update(float delta);

    // Drops every entry without End calls (the state is being replaced); the entries read as
    // no longer current.
    void Detach();

    // Every entry's events, on any track, after the entry's own handlers.
    TrackEntry::Callback Complete;
    TrackEntry::Callback End;
    TrackEntry::EventCallback Event;

private:
    friend class TrackEntry;
    void EndEntry(const std::shared_ptr<TrackEntry>& e);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
};

}  // namespace engine
