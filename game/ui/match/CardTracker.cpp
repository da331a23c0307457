#include "game/ui/match/CardTracker.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/core/text/Log.h"
#include "game/cards/Card.h"
#include "game/cards/TemplateProps.h"

namespace gin {

namespace {
bool Valid(CardColor color, CardValue value) {
    const int c = static_cast<int>(color), v = static_cast<int>(value);
    return c >= 0 && c <= 3 && v >= 1 && v <= 13;
}
}  // namespace

const std::vector<engine::Ref<engine::Text>>* CardTracker::Row(int suitIndex) const {
    switch (suitIndex) {
        case 0: return &clubsTexts;
        case 1: return &diamondsTexts;
        case 2: return &heartsTexts;
        case 3: return &spadesTexts;
        default: return nullptr;
    }
}

void CardTracker::Init() {
    if (m_IsInitialized) return;
    for (int s = 0; s < 4; ++s) {
        if (Row(s)->size() != kValues) {
            vantor::Log::e("CardTracker: 文本数组未正确设置！每个花色需要13个Text组件");
            return;
        }
    }
    ResetTracker();
    SetVisible(false);
    m_IsInitialized = true;
    if (engine::Button* close = m_BtnClose.get()) {
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener(engine::Delegate<void()>::Bind(this, "close", [this] { SetVisible(false); }));
    }
}

void CardTracker::ResetTracker() {
    for (auto& row : m_CardAppeared) row.fill(false);
    UpdateAllTexts();
}

void CardTracker::SetVisible(bool visible) {
    m_IsVisible = visible;
    if (engine::GameObject* go = trackerPanel.get()) go->SetActive(visible);
}

void CardTracker::UpdateAllTexts() {
    for (int s = 0; s < 4; ++s)
        for (int v = 0; v < kValues; ++v) UpdateText(s, v);
}

void CardTracker::UpdateText(int suitIndex, int valueIndex) {
    engine::Text* text = GetText(suitIndex, valueIndex);
    if (!text) return;
    const bool red = suitIndex == static_cast<int>(CardColor::diamonds) || suitIndex == static_cast<int>(CardColor::hearts);
    engine::Color c = red ? m_Red : engine::Color::white();
    if (m_CardAppeared[static_cast<std::size_t>(suitIndex)][static_cast<std::size_t>(valueIndex)]) c = text->color(), c.a = 0.0f;
    text->set_color(c);
}

void CardTracker::SetSeen(CardColor color, CardValue value, bool seen) {
    if (!Valid(color, value)) {
        vantor::Log::w("CardTracker: 无效的卡牌 {0} {1}", static_cast<int>(color), static_cast<int>(value));
        return;
    }
    const int s = static_cast<int>(color), v = static_cast<int>(value) - 1;
    m_CardAppeared[static_cast<std::size_t>(s)][static_cast<std::size_t>(v)] = seen;
    UpdateText(s, v);
}

void CardTracker::MarkCardAsUsed(CardColor color, CardValue value) { SetSeen(color, value, true); }
void CardTracker::UnmarkCardAsUsed(CardColor color, CardValue value) { SetSeen(color, value, false); }
void CardTracker::MarkCardAsUsed(const Card* card) {
    if (card) MarkCardAsUsed(card->cardColor, card->cardValue);
}
void CardTracker::UnmarkCardAsUsed(const Card* card) {
    if (card) UnmarkCardAsUsed(card->cardColor, card->cardValue);
}
void CardTracker::MarkCardsAsUsed(const std::vector<Card*>* cards) {
    if (!cards) return;
    for (const Card* c : *cards) MarkCardAsUsed(c);
}

bool CardTracker::HasCardAppeared(CardColor color, CardValue value) const {
    if (!Valid(color, value)) return false;
    return m_CardAppeared[static_cast<std::size_t>(color)][static_cast<std::size_t>(value) - 1];
}

int CardTracker::GetRemainingCardsCount(CardColor color) const {
    const int s = static_cast<int>(color);
    if (s < 0 || s > 3) return 0;
    int n = 0;
    for (bool seen : m_CardAppeared[static_cast<std::size_t>(s)]) n += seen ? 0 : 1;
    return n;
}

int CardTracker::GetTotalRemainingCards() const {
    int n = 0;
    for (int s = 0; s < 4; ++s) n += GetRemainingCardsCount(static_cast<CardColor>(s));
    return n;
}

engine::Text* CardTracker::GetText(int suitIndex, int valueIndex) const {
    const auto* row = Row(suitIndex);
    if (!row || valueIndex < 0 || static_cast<std::size_t>(valueIndex) >= row->size()) return nullptr;
    return (*row)[static_cast<std::size_t>(valueIndex)].get();
}

std::string CardTracker::GetCardValueText(int valueIndex) {
    switch (valueIndex) {
        case 0: return "A";
        case 10: return "J";
        case 11: return "Q";
        case 12: return "K";
        default: return valueIndex >= 1 && valueIndex <= 9 ? std::to_string(valueIndex + 1) : "";
    }
}

void CardTracker::ReadProperties(const nlohmann::json& p, engine::TemplateContext& ctx) {
    props::ReadRef<engine::GameObject>(p, "trackerPanel", ctx, trackerPanel);
    props::ReadRef<engine::Button>(p, "m_BtnClose", ctx, m_BtnClose);
    auto readRow = [&](const char* key, std::vector<engine::Ref<engine::Text>>& out) {
        const nlohmann::json* j = props::Find(p, key);
        if (!j || !j->is_array()) return;
        out.clear();
        for (const nlohmann::json& item : *j) {
            engine::Component* c = ctx.ResolveComponent(item);
            auto* t = dynamic_cast<engine::Text*>(c);
            if (c && !t) ctx.Fail(std::string("property \"") + key + "\" names a component that is no text");
            out.emplace_back(t);
        }
    };
    readRow("clubsTexts", clubsTexts);
    readRow("diamondsTexts", diamondsTexts);
    readRow("heartsTexts", heartsTexts);
    readRow("spadesTexts", spadesTexts);
}

void CardTracker::RemapReferences(const engine::ReferenceMap& map) {
    map.RemapInPlace(trackerPanel);
    map.RemapInPlace(m_BtnClose);
    for (auto* row : {&clubsTexts, &diamondsTexts, &heartsTexts, &spadesTexts})
        for (auto& t : *row) map.RemapInPlace(t);
}

}  // namespace gin
