#pragma once
// The human's knock / gin / big gin button. It is shown exactly while the deadwood counter of the
// human's hand says a declaration is possible, labelled for the win type, and a click declares.
// What a click declares goes to `OnDeclare` (the match driver binds its OnKnock / OnGin / OnBigGin
// there). A newly shown opportunity is counted (knocks in the report data), reported as a step of
// the very first round of all, and handed to `OnWinOpportunityShown` (the tutorial guide's hook).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/cards/TableDriver.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace gin {

class WinGameButton : public engine::MonoBehaviour, public IKnockButton {
    ENGINE_COMPONENT(WinGameButton)
public:
    // A repeat of the same deadwood within this many seconds is not a new knock opportunity.
    static constexpr float kRepeatWindow = 0.5f;

    // Scene references (may be absent): the clickable button, its label and its picture.
    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::Text> m_Text;
    engine::Ref<engine::Image> m_Image;
    // Pictures of the two looks: knock and gin share one, big gin has its own.
    std::string m_KnockSpritePath;
    std::string m_BigGinSpritePath;

    // Called by a click with the prepared win type and, for a knock, the knock score.
    std::function<void(WinType winType, int knockScore)> OnDeclare;
    // Called with the win type each time a new opportunity is counted while the button shows.
    std::function<void(WinType winType)> OnWinOpportunityShown;

    // The first-round analytics step of a declaration opportunity: "4-0" knock, "3-0" gin,
    // "5-0" big gin; empty for any other type.
    static const char* FirstRoundStepId(WinType winType);
    // On the human's turn in the very first round of all: one more step of the round's diary and
    // its "diy_event" with `type` and no card.
    static void ReportFirstRoundDiyEvent(const std::string& type);

    // IKnockButton.
    void Init() override;
    void ShowKnockBtn(bool btnState, int deadwoodPoints, WinType winType, bool isNewKnockOpportunity) override;
    void SetWinType(WinType winType, int knockScore) override;
    void ResetKnockOpportunityCount() override;

    bool isShown() const { return m_IsVisible; }
    int lastDeadwood() const { return m_LastDeadwood; }
    WinType preparedWinType() const { return m_WinType; }
    int preparedKnockScore() const { return m_KnockScore; }

    // The click: declares what SetWinType prepared.
    void OnClick();

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    bool m_IsInitialized = false;
    bool m_IsVisible = false;
    int m_LastDeadwood = -1;
    float m_LastCountTime = -999.0f;
    bool m_State = false;
    int m_StateDeadwood = 0;
    WinType m_WinType = WinType::Unknown;
    int m_KnockScore = 0;
};

}  // namespace gin
