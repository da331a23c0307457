/*
 * Holds the level in statics that are filled from the preferences on first use. Reads and writes
 * both pass through EnsureLoaded, and a change is saved before the subscribers hear of it.
 */
#include "game/data/AIDifficultySettings.h"

#include <vector>

#include "engine/prefs/PlayerPrefs.h"

namespace gin {

bool AIDifficultySettings::IsValid(AIDifficultyLevel level) {
    const int v = static_cast<int>(level);
    return v >= static_cast<int>(AIDifficultyLevel::Simple) && v <= static_cast<int>(AIDifficultyLevel::Extreme);
}

void AIDifficultySettings::EnsureLoaded() {
    if (s_Loaded) return;
    s_Loaded = true;
    const auto stored = static_cast<AIDifficultyLevel>(
        engine::PlayerPrefs::GetInt(PREF_KEY_AI_DIFFICULTY, static_cast<int>(DEFAULT_LEVEL)));
    // A stored number outside the enum, such as 9, becomes the default in memory; the preference
    // itself is not rewritten here.
    s_Current = IsValid(stored) ? stored : DEFAULT_LEVEL;
}

AIDifficultyLevel AIDifficultySettings::Current() {
    EnsureLoaded();
    return s_Current;
}

void AIDifficultySettings::Set(AIDifficultyLevel level) {
    // Loading first makes the comparison below run against the stored level. With Low stored, Set
    // with an undeclared 7 becomes Low and returns without a save or a call.
    EnsureLoaded();
    if (!IsValid(level)) level = DEFAULT_LEVEL;
    if (level == s_Current) return;
    s_Current = level;
    engine::PlayerPrefs::SetInt(PREF_KEY_AI_DIFFICULTY, static_cast<int>(level));
    engine::PlayerPrefs::Save();
    // A subscriber may unsubscribe (or subscribe others) while it is told.
    std::vector<Handler> handlers;
    handlers.reserve(s_Changed.size());
    for (const auto& [id, handler] : s_Changed) handlers.push_back(handler);
    for (const auto& handler : handlers)
        if (handler) handler(level);
}

int AIDifficultySettings::AddChanged(Handler handler) {
    const int id = s_NextHandlerId++;
    s_Changed.emplace(id, std::move(handler));
    return id;
}

void AIDifficultySettings::RemoveChanged(int id) { s_Changed.erase(id); }

void AIDifficultySettings::ResetForTests() {
    s_Loaded = false;
    s_Current = DEFAULT_LEVEL;
    s_Changed.clear();
}

}  // namespace gin
