#pragma once
// One playing card on the table: suit, rank and id, its points, its face or back in the current
// skins, the marks of the meld it belongs to (overlay colour, meld circle, indicator ring), what
// a tap on it means, and the motion it inherits from `Draggable`.
//
// The card object's name starts with its two-digit id; it has an image (face or back, tinted by
// the overlay), a canvas group (pointer input) and the children "ColorBar" (the indicator ring)
// and "Circle" (the meld circle). Main thread only.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/math/Vector.h"
#include "game/rules/CardData.h"
#include "game/cards/Draggable.h"
#include "game/cards/IResettable.h"

namespace engine {
class Image;
class RectTransform;
struct Sprite;
}  // namespace engine

namespace gin {

class TableSequence;

class Card : public Draggable, public IResettable, public engine::IPointerClickHandler {
    ENGINE_COMPONENT(Card)
public:
    static constexpr const char* SEQUENCE_CIRCLE_SPRITE_PATH_PREFIX = "GinRummy/Yuan/Yuan_";
    static constexpr engine::Vector2 kDefaultSequenceIndicatorSize{206.9307f, 279.2115f};
    // Loops of the indicator ring that mean "steady until stopped".
    static constexpr int kSteadyRingLoops = 100;


    CardColor cardColor = CardColor::clubs;
    CardValue cardValue = CardValue::Ace;
    int cardID() const { return m_CardID; }
    // The meld the card belongs to, or null.
    const std::shared_ptr<TableSequence>& inSequence() const { return m_InSequence; }
    void set_inSequence(std::shared_ptr<TableSequence> s) { m_InSequence = std::move(s); }
    bool cardIsDisabled() const { return m_CardIsDisabled; }

    // Runs after `RotateCard(time)` has finished.
    engine::MulticastDelegate<void()> OnReverseAnimationFinishCB;
    // Size given to the indicator ring at set-up.
    engine::Vector2 m_SequenceIndicatorSize = kDefaultSequenceIndicatorSize;

    // Deadwood points: above 10 counts 10, below 2 counts 1.
    int GetCardPointsValue() const { return gin::GetCardPointsValue(cardValue); }
    // "{suit letter}-{rank}", for example "H-12" for the queen of hearts.
    std::string GetCardNameForTracking() const;
    // The card as the rules see it (uid: this object's instance id).
    PlainCard ToPlain() const;
    CardData ToCardData() const { return {cardColor, cardValue}; }

    // One-time set-up: id from the object's name, images, skins, registration, reset.
    void Init() override;
    // IResettable.
    void RegisterResetable() override;
    void ResetState() override;
    void ResetActions();

    // Face and skins.
    void SetReverse(bool state);
    void LoadSkin();
    void UpdateCardFrontSkin(int skinId);
    void UpdateCardBackSkin(int skinId);
    void FlipCard(bool changeScale);
    void RotateCard(float time);
    void ResetCardPositionAndRotation();
    static std::string GetFrontPath(int skinId, CardColor color, CardValue value);
    const std::string& frontSpritePath() const { return m_CardFrontSprite; }
    const std::string& backSpritePath() const { return m_CardBackSprite; }

    // Colours and marks.
    void SetCardOverlayColor(const engine::Color& c);
    void CopySequenceSchema(const TableSequence* sequence);
    void NormalColorCard();
    void ClearCardOverlayColor();
    void ClearRecommendedHighlight() { ClearCardOverlayColor(); }
    void DisableColorCard();
    void SetDisabled(bool disabled) { m_CardIsDisabled = disabled; }
    void ResetSequenceIndicator();
    void StartSequenceIndicatorBreathingEffect(int loops);
    void StopSequenceIndicatorBreathingEffect();
    bool HasSequenceIndicator() const;
    // The index (0..2) of a meld colour equal to `c` in 8-bit RGBA, or -1.
    static int TryGetSequenceColorIndex(const engine::Color& c);

    // Input and feedback.
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void ZoomCard(bool zoomIsForced);
    void Shake();

    engine::Image* cardImage() const { return m_CardImage.get(); }
    engine::Image* sequenceIndicator() const { return m_SequenceIndicator.get(); }
    engine::Image* circleImage() const { return m_CircleImage.get(); }
    bool isInitialized() const { return m_IsInitialized; }

    // Template properties: "cardColor", "cardValue" (numbers), "m_SequenceIndicatorSize".
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;

    // Tests: forget the shared meld-circle sprites.
    static void ClearSpriteCache();

private:
    void ShowSequenceCircle(const engine::Color& c);
    bool ParentBlocksOverlay() const;

    int m_CardID = 0;
    std::shared_ptr<TableSequence> m_InSequence;
    engine::Ref<engine::Image> m_CardImage;
    engine::Ref<engine::Image> m_SequenceIndicator;
    engine::Ref<engine::Image> m_CircleImage;
    std::string m_CardBackSprite, m_CardFrontSprite;
    engine::Ref<engine::RectTransform> m_Rt;
    bool m_IsInitialized = false;
    engine::Vector3 m_OriginalPosition;
    engine::Tween m_ShakeTween;
    bool m_CardIsDisabled = false;

    static inline std::array<std::shared_ptr<engine::Sprite>, 3> s_SequenceCircleSprites{};
};

}  // namespace gin
