#pragma once
// The human's knock / gin / big gin button. The deadwood counter of the human's hand shows it
// exactly while a declaration is possible and labels it for the win type; a click declares
// through the match driver (`OnKnock` with the prepared score, `OnGin`, `OnBigGin`) and hides the
// button. A newly shown opportunity is counted once (a repeat of the same deadwood within 0.5 s
// is the same opportunity; knocks go to the report data), reported as a step of the very first
// round of all, and runs the tutorial's declaration guide (once ever for knock, once for gin).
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
    static constexpr const char* kGuideKnockShowKey = "GuideKnockShow";
    static constexpr const char* kGuideGinShowKey = "GuideGinShow";

    // Scene references (may be absent): the caption, the button and its face.
    engine::Ref<engine::Text> m_GameBtnTxt;
    engine::Ref<engine::Button> m_GameBtn;
    engine::Ref<engine::Image> m_GameBtnSprite;
    // Faces of the two looks (packaged sprite paths): knock and gin share one, big gin has its own.
    std::string m_KnockSprite;
    std::string m_BigGinSprite;

    // Told of every declaration a click makes (after the match driver).
    std::function<void(WinType winType, int knockScore)> OnDeclare;
    // Told of the win type each time a new opportunity is counted while the button shows.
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
    void SetDesc(const std::string& desc);

    bool isShown() const { return m_WasVisible; }
    int lastDeadwood() const { return m_LastCountedDeadwood; }
    int lastDeadwoodPoints() const { return m_LastDeadwoodPoints; }
    WinType preparedWinType() const { return m_WinType; }
    int preparedKnockScore() const { return m_KnockScore; }

    // The click: runs the prepared declaration, then hides the button.
    void Click();
    void OnClick() { Click(); }

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    using FinishMethod = void (WinGameButton::*)();
    void FinishGameByKnock();
    void FinishGameByGin();
    void FinishGameByBigGin();
    void Declare(WinType winType, const char* diyId);
    static void ReportGuideWin(WinType winType);
    static void RunGuideStep4(WinType winType);

    WinType m_WinType = WinType::Unknown;
    FinishMethod m_FinishMethod = nullptr;
    bool m_IsInitialized = false;
    bool m_WasVisible = false;
    int m_LastDeadwoodPoints = -1;
    int m_LastCountedDeadwood = -1;
    float m_LastCountTime = -999.0f;
    int m_KnockScore = 0;
};

}  // namespace gin
