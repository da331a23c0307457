#pragma once
// The shared vocabulary of the UI framework: panel layers, hide masks, the framework's own panel
// ids, the view events that a panel and its pages exchange, and the argument arrays panels are
// opened with.
#include <any>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace vantor {

// The arguments a panel is opened with, read by position and type in OnPanelOpen(args).
using UIArgs = std::vector<std::any>;

// How a newly opened panel gets its sort base (UIRoot::RequireNextPanelSortingOrder).
enum class PanelType : std::uint8_t { Bottom = 0, Auto = 1, Top = 2 };

// What a panel does to the panels below it (bit flags, stored in the panel's hideMask).
enum class PanelHideMask : std::uint8_t { None = 0, UnInteractive = 1, Hide = 2 };

// The framework's stock panels; the game's UIID values sit below them (0 to 40).
enum class EngineUI : int {
    Engine = 100000,
    FloatMessagePanel = 100001,
    LightMessagePanel = 100002,
    MsgBoxPanel = 100003,
    TransitionPanel = 100004,
    HighlightMaskPanel = 100005,
    GuideHandPanel = 100006,
    GuidePanel = 100007,
    MaskPanel = 100008,
    ColorFadeTransition = 100009,
    ExitPanel = 100010,
    RatePanel = 100011,
    EsiNativePanel = 100012,
};

// Events on the panel manager's view-event bus, keyed by the root panel's run-time id.
enum class ViewEvent : int {
    MIN = 0,
    Action_ClosePanel = 1,
    Action_HidePanel = 2,
    Action_ShowPanel = 3,
    OnPanelOpen = 4,
    OnPanelClose = 5,
    OnParamUpdate = 6,
    OnSortingLayerUpdate = 7,
    DumpTest = 8,
};

// A page's setting for panel open/close logging; kept on templates, read by nothing.
enum class PanelEventLogType : int { None = 0, Single = 1, LifeCircleSingle = 2, Repeat = 3, Mix = 4 };

// Receives panel open and close reports. The manager holds one but reports nothing through it.
class IPanelEventLogger {
public:
    virtual ~IPanelEventLogger() = default;
    virtual void LogPanelOpen(const std::string& panelName, int sendPlatform, PanelEventLogType eventType) = 0;
    virtual void LogPanelClose(const std::string& panelName, int sendPlatform, PanelEventLogType eventType) = 0;
};

// Every public operation that takes a UI id takes the game's UIID, EngineUI or a plain int.
template <class E>
constexpr int ToUIID(E id) {
    if constexpr (std::is_enum_v<E>) return static_cast<int>(id);
    else return static_cast<int>(id);
}

}  // namespace vantor
