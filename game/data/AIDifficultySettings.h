#pragma once
// The computer opponent's stored strength: one level for the whole process, read from the player
// preferences on first use and written back on every change. The steering layer sets it at round
// start, the table's level button cycles it, and the computer's choices read it.
#include <functional>
#include <map>

namespace gin {

enum class AIDifficultyLevel { Simple = 1, Low = 2, Medium = 3, High = 4, Extreme = 5 };

class AIDifficultySettings {
public:
    static constexpr const char* PREF_KEY_AI_DIFFICULTY = "ai_difficulty_level";
    static constexpr AIDifficultyLevel DEFAULT_LEVEL = AIDifficultyLevel::Low;

    using Handler = std::function<void(AIDifficultyLevel)>;

    // The level, loaded from the preferences on the first call.
    static AIDifficultyLevel Current();
    // Stores a new level (an undeclared one becomes `Low`), saves the preferences at once and tells
    // the subscribers; setting the current level again does nothing.
    static void Set(AIDifficultyLevel level);
    static bool IsValid(AIDifficultyLevel level);

    // Subscribers of `Changed`; the id removes the subscription again.
    static int AddChanged(Handler handler);
    static void RemoveChanged(int id);

    // Forgets the loaded level and every subscriber, so the next read goes to the preferences again.
    static void ResetForTests();

private:
    static void EnsureLoaded();

    static inline bool s_Loaded = false;
    static inline AIDifficultyLevel s_Current = DEFAULT_LEVEL;
    static inline int s_NextHandlerId = 1;
    static inline std::map<int, Handler> s_Changed;
};

}  // namespace gin
