#pragma once
// The table's two prop buttons. `PropTracker` spends a card-tracker prop to show the card tracker;
// `PropUnDo` (on the undo button) spends an undo prop to take back the human's last move. Both
// show the saved count; at 0 they show a video icon and a click plays a rewarded advert whose
// reward is added to the saved counts and spent at once. A prop is spent only when it takes
// effect: a refused undo spends nothing, and showing the tracker again in a round it was already
// paid for is free.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/core/events/EventSystem.h"
#include "game/data/DataEnums.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace gin {

class PropButton : public engine::MonoBehaviour {
    ENGINE_COMPONENT(PropButton)
public:
    Prop propType = Prop::prop_undo;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::GameObject> videoIcon;
    engine::Ref<engine::Button> clickButton;

    virtual void Init();
    void UpdateUI();
    void SetPropType(Prop type);
    // Count 0: the advert; above 0: the prop's effect; below 0: nothing.
    void OnButtonClick();
    void WatchVideoToGetProp();
    virtual void OnPropClick() {}
    void OnVideoWatchSuccess();
    int GetVideoRewardCount() const;
    int GetCurrentCount() const { return currentCount; }
    Prop GetPropType() const { return propType; }

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnPropChanged(int key, const vantor::EventParams& args);
    // Whether a click may do anything now (the undo button: only with an undo step).
    virtual bool MayClick() const { return true; }
    // A click that takes effect without a prop (the tracker already paid this round).
    virtual bool TakesEffectForFree() { return false; }
    static int CountOf(Prop prop);
    static void Spend(Prop prop);

    bool m_AdClickFirst = true;
    int currentCount = 0;
    bool m_Wired = false;
};

class PropTracker : public PropButton {
    ENGINE_COMPONENT(PropTracker)
public:
    PropTracker() { propType = Prop::prop_cardtracker; }
    // With the match driver's card tracker: show it and spend one prop, unless it already shows
    // or was paid for in this round.
    void OnPropClick() override;

protected:
    bool TakesEffectForFree() override;

private:
    bool PaidThisRound() const;
    std::optional<int> m_PaidRoundSeed;
};

class PropUnDo : public PropButton {
    ENGINE_COMPONENT(PropUnDo)
public:
    void Init() override;
    // Undo allowed and done: spend one prop and play "card-pass"; refused or failed: nothing.
    void OnPropClick() override;
    // Enabled (alpha 1) exactly while the match driver has an undo step; else disabled (0.5).
    void UpdateButtonInteractable();
    bool canUse() const { return m_CanUse; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnPropChanged(int key, const vantor::EventParams& args) override;
    bool MayClick() const override { return m_CanUse; }

private:
    void OnUndoAvailable(int key, const vantor::EventParams& args);
    bool m_CanUse = true;
};

}  // namespace gin
