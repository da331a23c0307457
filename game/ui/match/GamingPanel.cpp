/*
 * Runs the table screen of a match: it prepares hands, piles and buttons, passes them to the match
 * driver, and then follows the match. Opening depends on order: events are registered and table
 * objects initialised before the driver receives them, and only then is a new or saved round
 * started. Afterwards one handler turns table events into slides, fades and guide steps, while a
 * per-frame poll copies scores and the turn from the driver to the seats. The double-experience
 * part keeps one timer and some PlayerPrefs flags, so that the end of an activity can be announced
 * at a later, quieter moment. Parts that slide away return to stored origin positions, which the
 * hand-side setting mirrors.
 */
#include "game/ui/match/GamingPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/media/AnimationState.h"
#include "engine/media/SkeletonGraphic.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "framework/core/device/AudioMgr.h"
#include "framework/core/events/EventID.h"
#include "framework/core/text/Format.h"
#include "framework/core/text/Log.h"
#include "framework/core/time/Timer.h"
#include "framework/res/I18Mgr.h"
#include "framework/res/LanguageTable.h"
#include "framework/sdk/services/CustomDataAnalysisTools.h"
#include "framework/ui/UIMgr.h"
#include "game/cards/CardComponents.h"
#include "game/cards/Deadwood.h"
#include "game/cards/Deck.h"
#include "game/cards/DiscardPile.h"
#include "game/cards/Hand.h"
#include "game/cards/TemplateProps.h"
#include "game/data/AIDifficultySettings.h"
#include "game/data/DataEnums.h"
#include "game/data/GameData.h"
#include "game/data/GameplayMgr.h"
#include "game/data/UIID.h"
#include "game/match/GinGameManager.h"
#include "game/match/MatchSteering.h"
#include "game/match/Player.h"
#include "game/steering/GameFlowController.h"
#include "game/ui/match/CardTracker.h"
#include "game/ui/match/DoubleExpPanels.h"
#include "game/ui/match/HintButton.h"
#include "game/ui/match/HudReports.h"
#include "game/ui/match/PlayerUI.h"
#include "game/ui/match/Props.h"

namespace gin {

using vantor::EventID;

namespace {

// Seconds. Seats, buttons and props leave with kSlideTime; the deck and the discard pile take the
// longer kPileSlideTime.
constexpr float kSlideTime = 0.2f;
constexpr float kPileSlideTime = 0.3f;
constexpr float kEmojiSeconds = 2.0f;

// Null both when no driver is set and when the current one is of another type, so callers have to
// test the result.
GinGameManager* Driver() { return dynamic_cast<GinGameManager*>(ITableDriver::Current()); }

void SetLocalX(engine::Transform* t, float x) {
    if (!t) return;
    // A RectTransform is placed by its anchored position, so x is measured from its anchors; other
    // transforms use the local position. Only x changes in either case.
    if (auto* rt = dynamic_cast<engine::RectTransform*>(t)) {
        rt->set_anchoredPosition({x, rt->anchoredPosition().y});
        return;
    }
    engine::Vector3 p = t->localPosition();
    p.x = x;
    t->set_localPosition(p);
}

void SlideX(engine::Transform* t, float x, float seconds) {
    if (!t) return;
    // Ends earlier tweens on this transform first; two slides running together would both write
    // its position.
    engine::Tweens::Kill(t);
    if (auto* rt = dynamic_cast<engine::RectTransform*>(t)) {
        // The current y is read now and kept as the target height, so the slide is purely
        // horizontal.
        engine::UiTweens::AnchorPos(rt, {x, rt->anchoredPosition().y}, seconds).SetEase(engine::Ease::OutQuad);
        return;
    }
    engine::Tweens::LocalMoveX(t, x, seconds).SetEase(engine::Ease::OutQuad);
}

engine::CanvasGroup* GroupOf(engine::GameObject* go) { return go ? go->GetComponent<engine::CanvasGroup>() : nullptr; }

void FadeGroup(engine::CanvasGroup* cg, float alpha, float seconds) {
    if (!cg) return;
    // A fade still running towards another alpha would fight with the new one, so it is stopped
    // first.
    engine::Tweens::Kill(cg);
    engine::Tweens::Fade(cg, alpha, seconds);
}

// An event argument of type T, or none.
template <class T>
const T* Arg(const vantor::EventParams& args, std::size_t i) {
    // The pointer form of any_cast returns null on a type mismatch instead of throwing. The match
    // is exact: an int sent where a WinType is expected gives null, just like a missing argument.
    return i < args.size() ? std::any_cast<T>(&args[i]) : nullptr;
}

// A string literal put into a std::any is stored as const char*, not std::string, so both forms
// are tried. A null pointer, another type or a missing argument gives an empty text.
std::string ArgText(const vantor::EventParams& args, std::size_t i) {
    if (const auto* s = Arg<std::string>(args, i)) return *s;
    if (const auto* c = Arg<const char*>(args, i); c && *c) return *c;
    return "";
}

#ifdef GIN_DEVELOPER_OPERATIONS
std::string AiLevelName(AIDifficultyLevel level) {
    switch (level) {
        case AIDifficultyLevel::Simple: return "Simple";
        case AIDifficultyLevel::Low: return "Low";
        case AIDifficultyLevel::Medium: return "Medium";
        case AIDifficultyLevel::High: return "High";
        case AIDifficultyLevel::Extreme: return "Extreme";
    }
    return "";
}
#endif

// The phases in which the end-of-activity panel and banner hold back; their flags stay set until a
// check in another phase.
bool InDealOrEnd(GamePhase p) {
    return p == GamePhase::CardsDealing || p == GamePhase::RoundEnded || p == GamePhase::GameEnded;
}

}  // namespace

engine::GameObject* GamingPanel::m_BtnTask() const {
    engine::Button* b = m_BtnTaskRef.get();
    return b ? b->gameObject() : nullptr;
}

void GamingPanel::OnEnable() { IGamingPanel::SetCurrent(this); }

void GamingPanel::OnDisable() {
    // Clears the registration only if it is still this panel's own, so a second panel enabled in
    // the meantime stays current.
    if (IGamingPanel::Current() == this) IGamingPanel::SetCurrent(nullptr);
}

void GamingPanel::OnDestroy() {
    // The countdown item lives on the framework timer: it must not call a destroyed panel.
    CancelActivityTimer();
    // The subscribed callback captures this panel, so it must go before the panel does. Setting
    // the id back to -1 lets OnClose and OnDestroy both run, in either order, without removing
    // twice.
    if (m_AiLevelSubscription >= 0) AIDifficultySettings::RemoveChanged(m_AiLevelSubscription);
    m_AiLevelSubscription = -1;
    if (IGamingPanel::Current() == this) IGamingPanel::SetCurrent(nullptr);
    AbstractPanel::OnDestroy();
}

void GamingPanel::OnClose() {
    if (m_AiLevelSubscription >= 0) AIDifficultySettings::RemoveChanged(m_AiLevelSubscription);
    m_AiLevelSubscription = -1;
    CancelActivityTimer();
}

// An id of -1 means no countdown is running, which makes repeated calls harmless and lets
// UpdateActivityShow start a new one.
void GamingPanel::CancelActivityTimer() {
    if (m_TimerId != -1) vantor::Timer::S()->Cancel(m_TimerId);
    m_TimerId = -1;
}

// ---- opening -------------------------------------------------------------------------------------

void GamingPanel::OnPanelOpen(const vantor::UIArgs&) {
    // The table's match driver is a singleton made on first use; the panel that shows the table
    // is that use.
    GinGameManager::S();
    // One handler serves the whole list, so a new event needs an entry here and a case in
    // OnTableEvent. Registration comes first because the later steps start the round.
    for (EventID e : {EventID::OnStartNewRound, EventID::OnShowRoundOverPanel, EventID::OnStartNewGame,
                      EventID::OnShowRoundOverSpine, EventID::OnPlayerPickOpponentCard, EventID::OnBotPickOpponentCard,
                      EventID::OnPlayerSleep, EventID::OnOpenGuideWord, EventID::OnSetGuideHandPos,
                      EventID::OnHighlightPlayerCards, EventID::OnCloseGuide, EventID::OnSetEmojiOpen,
                      EventID::OnSetRightHandOpen})
        RegisterEvent(e, vantor::OnEvent(this, &GamingPanel::OnTableEvent));
    hudreport::PlayPanel("show");
    // The hands, the deck and the pile must be initialised before InitGameData passes them to the
    // driver below.
    InitTableObjects();
    WireButtons();
    InitDebugControls();
    if (GinGameManager* gm = Driver()) {
        if (CardTracker* tracker = m_CardTracker.get()) tracker->Init();
        engine::Button* pass = m_PassBtn.get();
        // Parts missing from the template go in as null; the pass button is passed as its game
        // object, not as a Button.
        gm->InitGameData(m_ThisPlayerHand.get(), m_OtherPlayerHand.get(), m_Deck.get(), m_DiscardPile.get(),
                         m_CardTracker.get(), pass ? pass->gameObject() : nullptr);
    }
    // Comes after InitGameData because the driver starts or restores the round on the table
    // objects it was given there.
    StartOrRestore();
    RefreshRouletteMsg();
    // While the guide can be shown the settings button stays hidden. ShowSeatsAndButtons repeats
    // this test at each new round, as it switches the button on first.
    if (GinGameManager* gm = Driver(); gm && gm->CanShowGuide())
        if (engine::Button* b = m_SettingBtn.get()) b->gameObject()->SetActive(false);
    ApplyHandSide();
    UpdateActivityShow();
}

void GamingPanel::InitTableObjects() {
    Deck* deck = m_Deck.get();
    if (deck) deck->Init();
    if (DiscardPile* pile = m_DiscardPile.get()) pile->Init();
    for (Hand* hand : {m_ThisPlayerHand.get(), m_OtherPlayerHand.get()}) {
        if (!hand) continue;
        hand->Init();
        // Both hands get the address of the same deck callback, so the deck hears of cards dealt
        // to either seat. Without a deck the hands are still initialised.
        if (deck) hand->RegisterCardDealtCallback(&deck->OnCardDealtCB);
    }
    if (Deadwood* d = m_ThisDeadwoodHand.get()) d->Init();
    if (Deadwood* d = m_OtherDeadwoodHand.get()) d->Init();
    // The flag tells the seats apart: true for this player, false for the opponent.
    if (PlayerUI* ui = m_ThisPlayerUI.get()) ui->Init(true);
    if (PlayerUI* ui = m_OtherPlayerUI.get()) ui->Init(false);
}

void GamingPanel::WireButtons() {
    auto wire = [this](engine::Button* b, void (GamingPanel::*handler)()) {
        if (!b) return;
        const engine::Delegate<void()> d(this, handler);
        // Removes an equal delegate before adding it, so opening the panel again does not make one
        // click run the handler twice. This works because the delegate is built from object and
        // method and can be compared.
        b->onClick.RemoveListener(d);
        b->onClick.AddListener(d);
    };
    wire(m_SettingBtn.get(), &GamingPanel::OnClickSettingBtn);
    wire(m_PassBtn.get(), &GamingPanel::OnClickPassBtn);
    if (HintButton* hint = m_TipsBtn.get()) hint->Init();
    if (PropTracker* p = m_PropTracker.get()) p->Init();
    // The undo prop sits on the button's own game object and is optional.
    if (engine::Button* undo = m_UndoBtn.get())
        if (auto* prop = undo->gameObject()->GetComponent<PropUnDo>()) prop->Init();
    wire(m_RouletteBtn.get(), &GamingPanel::OnClickRouletteBtn);
    wire(m_CloseRouletteBtn.get(), &GamingPanel::OnClickCloseRouletteBtn);
    wire(m_BtnTaskRef.get(), &GamingPanel::OnClickTaskBtn);
    wire(m_BtnActivity.get(), &GamingPanel::OnClickActivityBtn);
    for (std::size_t i = 0; i < m_EmojiBtnList.size(); ++i) {
        engine::Button* b = m_EmojiBtnList[i].get();
        if (!b) continue;
        // Emoji numbers start at 1: entry 0 becomes "player_1". A null entry is skipped but keeps
        // its place, so the numbers of later buttons do not shift.
        const int n = static_cast<int>(i) + 1;
        // The handler is a lambda with a captured number, not a comparable object-and-method pair,
        // so earlier listeners are cleared as a whole instead of one by one.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(engine::Delegate<void()>::Bind(this, b, [this, n] { OnClickEmojiBtn(n); }));
    }
}

void GamingPanel::StartOrRestore() {
    GinGameManager* gm = Driver();
    if (!gm) {
        vantor::Log::e("GinGameManager instance not found!");
        m_LastStart = TableStart::None;
        return;
    }
    GinGameSaveData* record = gm->HasSavedGame() ? gm->LoadGameState() : nullptr;
    // The first matching flag wins. A record with both isGameEnded and isRoundEnded set gives
    // ResetScores, not NextRound, and one marked isNewGame is Fresh whatever else it holds. No
    // record counts as Fresh too.
    if (!record || record->isNewGame) m_LastStart = TableStart::Fresh;
    else if (record->isGameEnded) m_LastStart = TableStart::ResetScores;
    else if (record->isRoundEnded) m_LastStart = TableStart::NextRound;
    else m_LastStart = TableStart::Continue;
    // Only a new match sets the game type back to Round; the next round and a continued round keep
    // the current one.
    if (m_LastStart == TableStart::Fresh || m_LastStart == TableStart::ResetScores) m_GameType = GameType::Round;
    // The driver carries out the same choice: a fresh match with new identities, a new match
    // with the same opponent and the seed raised, the next round, or the saved round.
    gm->OpenTableFromSave(GameplayMgr::TargetMatchScore());
}

// ---- events --------------------------------------------------------------------------------------

void GamingPanel::OnTableEvent(int key, const vantor::EventParams& args) {
    Deck* deck = m_Deck.get();
    // The deck moves by its parent, so whatever shares that parent moves along; the discard pile
    // moves by its own transform.
    engine::Transform* deckRoot = deck ? deck->transform()->parent() : nullptr;
    engine::Transform* pile = m_DiscardPile ? m_DiscardPile->transform() : nullptr;
    switch (static_cast<EventID>(key)) {
        case EventID::OnStartNewRound:
            // Set at once, without a tween: the round-over slide or OnStartNewGame left both piles
            // off screen, and the round needs them in place.
            SetLocalX(deckRoot, m_DeckOriginX);
            SetLocalX(pile, m_PileOriginX);
            if (CardTracker* t = m_CardTracker.get(); t && t->isInitialized()) t->ResetTracker();
            ShowSeatsAndButtons();
            break;
        case EventID::OnShowRoundOverPanel:
            // The deck leaves to the left and the pile to the right, a little slower than the
            // seats and props.
            SlideX(deckRoot, -kOffScreenX, kPileSlideTime);
            SlideX(pile, kOffScreenX, kPileSlideTime);
            HideSeatsAndButtons();
            break;
        case EventID::OnStartNewGame: {
            // A new match begins with an empty table: the piles jump off screen and the seats and
            // settings button turn transparent. OnStartNewRound brings them back.
            SetLocalX(deckRoot, -kOffScreenX);
            SetLocalX(pile, kOffScreenX);
            engine::Transform* seats = m_ThisPlayerUI ? m_ThisPlayerUI->transform()->parent() : nullptr;
            if (engine::CanvasGroup* cg = seats ? GroupOf(seats->gameObject()) : nullptr) cg->set_alpha(0.0f);
            if (engine::CanvasGroup* cg = m_SettingBtn ? GroupOf(m_SettingBtn->gameObject()) : nullptr) cg->set_alpha(0.0f);
            break;
        }
        case EventID::OnShowRoundOverSpine: {
            // A missing or wrongly typed kind becomes Unknown, which has no animation, and a
            // missing flag counts as hide.
            const WinType* type = Arg<WinType>(args, 0);
            const bool* show = Arg<bool>(args, 1);
            ShowRoundOverAnim(type ? *type : WinType::Unknown, show && *show);
            break;
        }
        // Each event has its own emoji list and its own last shown number, so avoiding a repeat in
        // one does not affect the other.
        case EventID::OnPlayerPickOpponentCard: ShowBotEmoji(m_Emojis1, m_LastEmojiShowed1); break;
        case EventID::OnBotPickOpponentCard: ShowBotEmoji(m_Emojis2, m_LastEmojiShowed2); break;
        case EventID::OnPlayerSleep:
            if (PlayerUI* ui = m_OtherPlayerUI.get()) ui->ShowEmoji("bot_19", true, kEmojiSeconds);
            break;
        case EventID::OnOpenGuideWord:
            // An event without a step is ignored; a missing message is passed on as empty text.
            if (const auto* step = Arg<GuideStepEnum>(args, 0)) OpenGuideWord(static_cast<int>(*step), ArgText(args, 1));
            break;
        case EventID::OnSetGuideHandPos:
            if (const auto* step = Arg<GuideStepEnum>(args, 0)) SetGuideHandPos(static_cast<int>(*step));
            break;
        case EventID::OnHighlightPlayerCards:
            if (const auto* value = Arg<CardValue>(args, 0))
                if (Hand* h = m_ThisPlayerHand.get()) h->HighlightCardsByValue(*value);
            break;
        case EventID::OnCloseGuide: CloseGuide(); break;
        case EventID::OnSetEmojiOpen:
            if (engine::Button* b = m_RouletteBtn.get()) {
                GameData* data = GameData::Current();
                // The button shows only when game data exists and openEmoji is set, the same test
                // OnClickRouletteBtn makes.
                b->gameObject()->SetActive(data && data->openEmoji);
            }
            break;
        case EventID::OnSetRightHandOpen: ApplyHandSide(); break;
        default: break;
    }
}

// Undoes what HideSeatsAndButtons and OnStartNewGame did to the seats, the settings button and the
// props, at once and without tweens.
void GamingPanel::ShowSeatsAndButtons() {
    engine::Transform* seats = m_ThisPlayerUI ? m_ThisPlayerUI->transform()->parent() : nullptr;
    if (engine::CanvasGroup* cg = seats ? GroupOf(seats->gameObject()) : nullptr) cg->set_alpha(1.0f);
    if (engine::Button* b = m_SettingBtn.get()) {
        b->gameObject()->SetActive(true);
        if (engine::CanvasGroup* cg = GroupOf(b->gameObject())) cg->set_alpha(1.0f);
    }
    if (PropTracker* p = m_PropTracker.get()) SetLocalX(p->transform(), m_PropTrackerOriginX);
    if (engine::Button* b = m_UndoBtn.get()) SetLocalX(b->transform(), m_UndoOriginX);
    if (engine::Button* b = m_RouletteBtn.get()) b->gameObject()->SetActive(true);
    // Has to follow the activation above, otherwise the button would be visible during the guide.
    if (GinGameManager* gm = Driver(); gm && gm->CanShowGuide())
        if (engine::Button* b = m_SettingBtn.get()) b->gameObject()->SetActive(false);
    // Comes last because the undo button was just put at its unmirrored origin; this moves it to
    // the other side when that setting is on.
    ApplyHandSide();
}

void GamingPanel::HideSeatsAndButtons() {
    // Seats are reached through the parent of this player's UI, so one CanvasGroup on that parent
    // fades whatever sits under it.
    engine::Transform* seats = m_ThisPlayerUI ? m_ThisPlayerUI->transform()->parent() : nullptr;
    FadeGroup(seats ? GroupOf(seats->gameObject()) : nullptr, 0.0f, kSlideTime);
    FadeGroup(m_SettingBtn ? GroupOf(m_SettingBtn->gameObject()) : nullptr, 0.0f, kSlideTime);
    if (CardTracker* t = m_CardTracker.get()) t->SetVisible(false);
    SlideOutProps();
}

// Called from both HideSeatsAndButtons and ShowRoundOverAnim, so it may run twice at the end of
// one round. That does no harm, as SlideX and FadeGroup stop the earlier tween and head for the
// same end.
void GamingPanel::SlideOutProps() {
    if (engine::Button* b = m_UndoBtn.get()) SlideX(b->transform(), kOffScreenX, kSlideTime);
    if (PropTracker* p = m_PropTracker.get()) SlideX(p->transform(), kOffScreenX, kSlideTime);
    if (engine::Button* b = m_RouletteBtn.get()) b->gameObject()->SetActive(false);
    if (engine::GameObject* task = m_BtnTask()) task->SetActive(false);
    // Fades the activity area but leaves its object active; UpdateActivityShow sets the alpha back
    // to 1.
    FadeGroup(m_CgAnimNodeActivityRef.get(), 0.0f, kSlideTime);
    OnClickCloseRouletteBtn();
}

void GamingPanel::ApplyHandSide() {
    // Mirroring flips the sign of the stored origin, not of the current position: an origin of 300
    // becomes -300. Repeated calls therefore give the same place instead of swinging from side to
    // side.
    const bool right = GameplayMgr::sequenceHorizontalPosition() != 0;
    if (engine::Button* b = m_UndoBtn.get()) SetLocalX(b->transform(), right ? -m_UndoOriginX : m_UndoOriginX);
    if (engine::RectTransform* bg = m_TransDeadBg.get()) SetLocalX(bg, right ? -m_DeadBgOriginX : m_DeadBgOriginX);
}

void GamingPanel::ShowRoundOverAnim(WinType type, bool show) {
    engine::SkeletonGraphic* graphic = nullptr;
    std::string skinPrefix, sound;
    // Knock and tie get a skin per language, gin and big gin a sound instead. Other kinds leave
    // graphic null, so nothing is animated but the props still slide out at the end.
    switch (type) {
        case WinType::Knock: graphic = m_KnockAnim.get(), skinPrefix = "knock_"; break;
        case WinType::Tie: graphic = m_TieAnim.get(), skinPrefix = "tie_"; break;
        case WinType::Gin: graphic = m_GinAnim.get(), sound = "gin"; break;
        case WinType::BigGin: graphic = m_BigGinAnim.get(), sound = "biggin"; break;
        default: break;
    }
    if (graphic && show) {
        if (!skinPrefix.empty()) {
            const auto& prefix = vantor::I18Mgr::S().langugePrefix();
            // A language prefix "en" makes "knock_en". Without a prefix the name ends at the
            // underscore, and the FindSkin test below keeps the present skin when the skeleton has
            // no such name.
            const std::string skin = skinPrefix + (prefix ? *prefix : std::string());
            if (engine::Skeleton* s = graphic->skeleton(); s && graphic->skeletonData() && graphic->skeletonData()->FindSkin(skin))
                s->SetSkin(skin);
        }
        graphic->gameObject()->SetActive(true);
        engine::Tweens::Kill(graphic);
        // Hiding fades the graphic to 0 before switching it off, so the alpha must be restored or
        // the next appearance would be invisible.
        graphic->SetAlpha(1.0f);
        if (engine::AnimationState* st = graphic->animationState()) st->SetAnimation(0, "appear", false);
        if (!sound.empty())
            if (auto* audio = vantor::AudioMgr::S()) audio->PlaySound(sound);
    } else if (graphic) {
        engine::Ref<engine::SkeletonGraphic> g(graphic);
        engine::Tweens::Kill(graphic);
        // The object is switched off only once the fade is over; the Ref covers a graphic
        // destroyed in the meantime.
        engine::Tweens::Fade(static_cast<engine::IAlphaAccess*>(graphic), 0.0f, kSlideTime).OnComplete([g] {
            if (engine::SkeletonGraphic* x = g.get()) x->gameObject()->SetActive(false);
        });
    }
    SlideOutProps();
}

void GamingPanel::ShowBotEmoji(const std::vector<int>& list, int& last) {
    PlayerUI* ui = m_OtherPlayerUI.get();
    if (!ui) return;
    std::vector<int> copy = list;
    // Drops the previous emoji so it does not come twice in a row: with {3, 5, 8} and last 5 the
    // choice is between 3 and 8. A list of one is left alone, since removing its entry would leave
    // nothing to show.
    if (last != -1 && copy.size() > 1) copy.erase(std::remove(copy.begin(), copy.end(), last), copy.end());
    const int shown = ui->ShowEmoji(copy, true, kEmojiSeconds);
    // A result of -1 leaves last unchanged, so the next call still avoids the emoji that was
    // really seen.
    if (shown != -1) last = shown;
}

void GamingPanel::ShowSeatBubble(bool human, const std::string& message, float seconds) {
    if (PlayerUI* ui = (human ? m_ThisPlayerUI : m_OtherPlayerUI).get()) ui->ShowBubble(message, seconds);
}

// ---- seats follow the match -------------------------------------------------------------------

void GamingPanel::Update() { SyncSeats(); }

// Runs every frame, so it compares before it writes: score texts and turn timers are touched only
// when something changed.
void GamingPanel::SyncSeats() {
    GinGameManager* gm = Driver();
    if (!gm) return;
    Player* human = gm->GetThisPlayer();
    Player* bot = gm->GetOtherPlayer();
    Player* current = gm->GetCurrentPlayer();
    const bool inTurn = gm->IsValidGamePhase(gm->gamePhase());
    for (auto [ui, seat] : {std::pair{m_ThisPlayerUI.get(), human}, std::pair{m_OtherPlayerUI.get(), bot}}) {
        if (!ui || !seat) continue;
        // The seat UI's own score field serves as the last shown value, so the text is rebuilt
        // only on a difference.
        if (ui->score != seat->GetScore()) {
            ui->score = seat->GetScore();
            ui->RefreshScoreText();
        }
    }
    // Outside the phases the driver counts as valid, now is null, and then no seat is marked as
    // having the turn.
    const void* now = inTurn ? current : nullptr;
    // Without this early return the turn timer would be started again on each frame of a turn. The
    // stored pointer is only compared, not dereferenced.
    if (now == m_SyncedCurrent) return;
    m_SyncedCurrent = now;
    if (PlayerUI* ui = m_ThisPlayerUI.get()) {
        ui->SetCurrentTurn(now && now == human);
        if (now == human) ui->StartTimer();
        else ui->StopTimer();
    }
    if (PlayerUI* ui = m_OtherPlayerUI.get()) {
        ui->SetCurrentTurn(now && now == bot);
        if (now && now == bot) ui->StartTimer();
        else ui->StopTimer();
    }
}

// ---- emoji wheel, guide ------------------------------------------------------------------------

void GamingPanel::RefreshRouletteMsg() {
    // The hint stays until the wheel has been opened once; that is kept in PlayerPrefs and so
    // holds across sessions.
    if (engine::GameObject* msg = m_RouletteMsg.get()) msg->SetActive(engine::PlayerPrefs::GetInt(kRouletteMsgShowKey, 0) == 0);
}

void GamingPanel::OnClickRouletteBtn() {
    GameData* data = GameData::Current();
    if (!data || !data->openEmoji) return;
    if (engine::GameObject* wheel = m_ObRoulette.get()) wheel->SetActive(true);
    // Stored before the refresh, which reads this key to decide whether the hint goes away.
    engine::PlayerPrefs::SetInt(kRouletteMsgShowKey, 1);
    RefreshRouletteMsg();
}

void GamingPanel::OnClickCloseRouletteBtn() {
    if (engine::GameObject* wheel = m_ObRoulette.get()) wheel->SetActive(false);
}

void GamingPanel::OnClickEmojiBtn(int n) {
    // n is the number bound in WireButtons, from 1: the third button shows "player_3". The wheel
    // closes after the choice.
    if (PlayerUI* ui = m_ThisPlayerUI.get()) ui->ShowEmoji(vantor::Format("player_{0}", n), false, kEmojiSeconds);
    OnClickCloseRouletteBtn();
}

bool GamingPanel::IsGuideShowing() const {
    engine::GameObject* box = m_ObjGuideWord.get();
    // activeInHierarchy rather than activeSelf: a box that is switched on under a hidden parent
    // does not count as showing.
    return box && box->activeInHierarchy();
}

void GamingPanel::OpenGuideWord(int guideStep, const std::string& msg) {
    if (engine::GameObject* box = m_ObjGuideWord.get()) box->SetActive(true);
    // The gin-or-knock step has one text per message, so message X gives "GameGuide_3_X". Other
    // steps use their number alone: step 2 gives "GameGuide_2" and the message is ignored.
    const std::string key = guideStep == static_cast<int>(GuideStepEnum::Step_4_GinOrKnock)
                                ? vantor::Format("GameGuide_{0}_{1}", 3, msg)
                                : "GameGuide_" + std::to_string(guideStep);
    if (engine::Text* t = m_TextGuideWord.get()) t->set_text(vantor::TDLanguageTable::Get(key));
}

void GamingPanel::SetGuideHandPos(int guideStep) {
    engine::GameObject* hand = m_ObjGuideHand.get();
    if (!hand) return;
    // Steps 0 to 3 index the four template targets. A step outside that range, or one whose target
    // is unset, hides the hand instead of leaving it at the last place.
    engine::Transform* target = guideStep >= 0 && guideStep <= 3 ? m_TransGuideHandPos[guideStep].get() : nullptr;
    if (!target) {
        hand->SetActive(false);
        return;
    }
    // World position, because the target may sit under a different parent from the hand.
    hand->transform()->set_position(target->position());
    hand->SetActive(true);
}

void GamingPanel::CloseGuide() {
    if (engine::Text* t = m_TextGuideWord.get()) t->set_text("");
    if (engine::GameObject* box = m_ObjGuideWord.get()) box->SetActive(false);
    if (engine::GameObject* hand = m_ObjGuideHand.get()) hand->SetActive(false);
    // The guide also leaves effects on the stock pile, which are cleared through the driver;
    // without a driver only the box and the hand are hidden.
    if (GinGameManager* gm = Driver())
        if (IStockPile* stock = gm->m_Deck()) stock->ClearAllGuidanceEffects(true);
}

// ---- buttons -------------------------------------------------------------------------------------

void GamingPanel::OnClickPassBtn() {
    GinGameManager* gm = Driver();
    if (!gm) return;
    // Checked before OnPass, which may hand the turn on. Only this player's passes with a total
    // round count of 1 are reported; the pass itself is carried out in each case.
    if (gm->IsThisGamePlayer() && IMatchSteering::Current().totalRoundsCount() == 1) {
        if (GameData* data = GameData::Current(); data && data->reportData) data->reportData->IncrementFirstRoundStep();
        vantor::CustomDataAnalysisTools::Report_diy_event("8", "null");
    }
    gm->OnPass();
}

void GamingPanel::OnClickSettingBtn() {
    hudreport::PlayPanel("click_Setting");
    if (auto* ui = vantor::UIMgr::S()) ui->OpenTopPanel(UIID::SettingPanel, nullptr);
}

void GamingPanel::OnClickTaskBtn() {
    if (auto* ui = vantor::UIMgr::S()) ui->OpenTopPanel(UIID::DailyTaskAchievementPanel, nullptr);
}

void GamingPanel::OnClickCardTrackerBtn() {
    if (CardTracker* t = m_CardTracker.get()) t->gameObject()->SetActive(true);
}

void GamingPanel::OnClickBackBtn() {
    if (GinGameManager* gm = Driver()) gm->OnLeaveGame();
}

// ---- double-experience activity -------------------------------------------------------------------

void GamingPanel::UpdateActivityShow() {
    IDoubleExpActivity& activity = IDoubleExpActivity::Current();
    engine::GameObject* node = m_ObjActivity.get();
    // Undoes the fade from SlideOutProps. It has to come before UpdateActivityButtonShow, which
    // may set the alpha to 0 again while cards are dealt.
    if (engine::CanvasGroup* cg = m_CgAnimNodeActivityRef.get()) cg->set_alpha(1.0f);
    if (!activity.IsActive()) {
        if (node) node->SetActive(false);
        UpdateActivityButtonShow();
        // With no activity running, an ending still waiting to be announced gets its chance here,
        // first the advert panel and then the banner.
        CheckDoubleExpRankOverADShow();
        CheckDoubleExpRankOverPopHint();
        return;
    }
    if (node) node->SetActive(true);
    UpdateActivityButtonShow();
    // Guards against a second countdown when the method runs again during one activity.
    if (m_TimerId == -1) {
        // The first step runs at once so that the time is right from the start and not only after
        // the first timer tick. It may also find the time used up and end the activity, which is
        // why the state is tested again before the timer is posted.
        ActivityCountdownStep();
        if (m_TimerId == -1 && IDoubleExpActivity::Current().IsActive())
            m_TimerId = vantor::Timer::S()->Post2Scale([this](int) { ActivityCountdownStep(); }, 1.0f, -1);
    }
}

void GamingPanel::ActivityCountdownStep() {
    const int left = IDoubleExpActivity::Current().RemainingSeconds();
    if (left > 0) {
        auto two = [](int v) { return v < 10 ? vantor::Format("0{0}", v) : std::to_string(v); };
        // Minutes and seconds are padded to two digits: 125 seconds shows "02:05". Minutes do not
        // roll over into hours, so 3600 shows "60:00".
        if (engine::Text* t = m_TextActivityTime.get()) t->set_text(vantor::Format("{0}:{1}", two(left / 60), two(left % 60)));
        return;
    }
    if (engine::GameObject* node = m_ObjActivity.get()) node->SetActive(false);
    // Cancelled before the checks below, so no further tick runs this ending again.
    CancelActivityTimer();
    // Chooses how to announce the end: by the advert panel until that has been opened once, by the
    // banner from then on. ShowDoubleExpRankADPanel is what sets the lifetime key.
    const char* key = engine::PlayerPrefs::GetInt(kLifetimeFirstCompletedKey, 0) != 0 ? kNeedShowPopHintKey : kNeedShowADPanelKey;
    if (engine::PlayerPrefs::GetInt(key, 0) != 1) engine::PlayerPrefs::SetInt(key, 1);
    // The flag is stored first and the checks read it back, so an ending during the deal or after
    // the round is kept for later, even across a restart.
    CheckDoubleExpRankOverADShow();
    CheckDoubleExpRankOverPopHint();
    UpdateActivityButtonShow();
}

void GamingPanel::UpdateActivityButtonShow() {
    IDoubleExpActivity& activity = IDoubleExpActivity::Current();
    engine::GameObject* button = m_BtnActivity ? m_BtnActivity->gameObject() : nullptr;
    if (!button) return;
    // There is nothing to offer on a user's first day or while the activity is already running.
    if (activity.IsFirstDayUser() || activity.IsActive()) {
        button->SetActive(false);
        return;
    }
    button->SetActive(activity.IsOpen());
    std::string key;
    // Both starts used today gives the "tomorrow" text, only the automatic one used gives the
    // advert offer. With the automatic start still to come the button is hidden again, whatever
    // IsOpen said, though its text is set all the same.
    if (activity.VideoStartUsedToday() && activity.AutoStartUsedToday()) key = "DoubleActivity_Tomorrow";
    else if (activity.AutoStartUsedToday()) key = "DoubleActivity_AD";
    else {
        key = "DoubleActivity_Next";
        button->SetActive(false);
    }
    if (engine::Text* t = m_TextActivityAD.get()) t->set_text(vantor::TDLanguageTable::Get(key));
    // During the deal the area is made transparent instead of being switched off, so the active
    // states chosen above are kept for when the alpha returns.
    if (GinGameManager* gm = Driver(); gm && gm->gamePhase() == GamePhase::CardsDealing)
        if (engine::CanvasGroup* cg = m_CgAnimNodeActivityRef.get()) cg->set_alpha(0.0f);
}

void GamingPanel::CheckDoubleExpRankOverADShow() {
    if (engine::PlayerPrefs::GetInt(kNeedShowADPanelKey, 0) != 1) return;
    IDoubleExpActivity& activity = IDoubleExpActivity::Current();
    // A running activity or a closed remote switch makes the offer pointless, so the flag is
    // dropped for good and not kept for later.
    if (activity.IsActive() || !activity.IsOpen()) {
        engine::PlayerPrefs::SetInt(kNeedShowADPanelKey, 0);
        return;
    }
    GinGameManager* gm = Driver();
    if (gm && InDealOrEnd(gm->gamePhase())) return;  // the flag waits for a later check
    ShowDoubleExpRankADPanel();
}

void GamingPanel::ShowDoubleExpRankADPanel() {
    // Cleared before the panel opens, so another check cannot open it a second time for the same
    // ending.
    engine::PlayerPrefs::SetInt(kNeedShowADPanelKey, 0);
    // From now on ActivityCountdownStep announces an ending with the banner instead of this panel.
    engine::PlayerPrefs::SetInt(kLifetimeFirstCompletedKey, 1);
    // Passes "beidong" as the source, where the button click passes "zhudong"; the panel can tell
    // the two ways in apart by it.
    if (auto* ui = vantor::UIMgr::S()) ui->OpenTopPanel(UIID::DoubleExpActiviyADPanel, nullptr, {std::string("beidong")});
}

void GamingPanel::CheckDoubleExpRankOverPopHint() {
    if (engine::PlayerPrefs::GetInt(kNeedShowPopHintKey, 0) != 1) return;
    // Unlike the advert check this does not ask IsOpen: the banner only tells of an ending and
    // offers no new start.
    if (IDoubleExpActivity::Current().IsActive()) {
        engine::PlayerPrefs::SetInt(kNeedShowPopHintKey, 0);
        return;
    }
    GinGameManager* gm = Driver();
    if (gm && InDealOrEnd(gm->gamePhase())) return;
    ShowDoubleExpRankPopHint();
}

void GamingPanel::ShowDoubleExpRankPopHint() {
    engine::PlayerPrefs::SetInt(kNeedShowPopHintKey, 0);
    if (PopActivityShowHide* banner = m_PopActivityShowHide.get()) {
        // ShowText picks the text before MoveShow brings the banner in; 2 is the text for the end,
        // 1 the one for the start.
        banner->ShowText(2);
        banner->MoveShow();
    }
}

void GamingPanel::CheckActivityGuideShow() {
    if (!IDoubleExpActivity::Current().IsActive()) return;
    // The mere presence of the key counts, not its value. With the key present the start is
    // announced by the banner; without it by the info panel followed by the icon's flight.
    if (engine::PlayerPrefs::HasKey(kGuideActivityKey)) {
        if (PopActivityShowHide* banner = m_PopActivityShowHide.get()) {
            banner->ShowText(1);
            banner->MoveShow();
        }
        return;
    }
    // Written before the panel opens, so the introduction does not come again even if the player
    // leaves before closing it.
    engine::PlayerPrefs::SetInt(kGuideActivityKey, 1);
    // Hidden so that the flying icon seems to turn into it; the end of the flight switches it back
    // on.
    if (engine::GameObject* node = m_ObjActivity.get()) node->SetActive(false);
    engine::Ref<GamingPanel> self(this);
    // Runs when the info panel closes, perhaps long after this method returned, so it goes through
    // a Ref and looks the parts up afresh.
    std::function<void()> onClosed = [self] {
        GamingPanel* p = self.get();
        if (!p) return;
        engine::RectTransform* icon = p->m_TransGuideActivity.get();
        engine::GameObject* node = p->m_ObjActivity.get();
        if (!icon || !node) return;
        icon->gameObject()->SetActive(true);
        engine::Ref<engine::GameObject> nodeRef(node);
        engine::Ref<engine::RectTransform> iconRef(icon);
        // Scale and move share the same delay and length, so the icon shrinks while it travels and
        // arrives 1.1 seconds after the panel closed.
        engine::Tweens::Scale(icon, 0.42f, 0.5f).SetDelay(0.6f);
        engine::Tweens::Move(icon, node->transform()->position(), 0.5f).SetDelay(0.6f).OnComplete([nodeRef, iconRef] {
            if (engine::RectTransform* i = iconRef.get()) i->gameObject()->SetActive(false);
            engine::GameObject* n = nodeRef.get();
            if (!n) return;
            n->SetActive(true);
            // Starts from nothing so that the scale tween can pop the node up to full size, with
            // the small overshoot of OutBack.
            n->transform()->set_localScale({0, 0, 0});
            engine::Tweens::Scale(n->transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
        });
    };
    if (auto* ui = vantor::UIMgr::S()) ui->OpenTopPanel(UIID::DoubleExpActiviyPanel, nullptr, {onClosed});
}

void GamingPanel::OnClickActivityBtn() {
    IDoubleExpActivity& activity = IDoubleExpActivity::Current();
    // The click works only in the state labelled "DoubleActivity_AD": the automatic start is used
    // and the advert start is not. In the "tomorrow" state the button can be visible, but a click
    // does nothing.
    if (activity.VideoStartUsedToday() || !activity.AutoStartUsedToday()) return;
    if (auto* ui = vantor::UIMgr::S()) ui->OpenTopPanel(UIID::DoubleExpActiviyADPanel, nullptr, {std::string("zhudong")});
}

// ---- debug controls (developer builds only) ---------------------------------------------------------

void GamingPanel::InitDebugControls() {
#ifdef GIN_DEVELOPER_OPERATIONS
    GameFlowController& flow = GameFlowController::S();
    // Rewrites the debug texts from the flow controller and the AI level. It captures this panel
    // and is copied into the listeners and the subscription below, hence the clean-up in OnClose
    // and OnDestroy.
    auto refresh = [this] {
        GameFlowController& f = GameFlowController::S();
        if (engine::Text* t = m_CheatWinRateText.get()) t->set_text(vantor::Format("Rate: {0:F0}%", f.GetCurrentWinRate() * 100.0));
        if (engine::Text* t = m_CheatConsecutiveWinsText.get()) t->set_text(vantor::Format("win: {0}", f.GetConsecutiveRoundWins()));
        if (engine::Text* t = m_CheatConsecutiveLossesText.get())
            t->set_text(vantor::Format("loss: {0}", f.GetConsecutiveRoundLosses()));
        if (engine::Text* t = m_AiLevelText.get()) t->set_text(AiLevelName(AIDifficultySettings::Current()));
    };
    auto bind = [this](engine::Button* b, std::function<void()> fn) {
        if (!b) return;
        // The handlers are lambdas that cannot be compared, so old ones are cleared as a whole to
        // keep a reopened panel from running them twice.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(engine::Delegate<void()>::Bind(this, b, std::move(fn)));
    };
    bind(m_CheatWinRateBtn.get(), [refresh] {
        GameFlowController& f = GameFlowController::S();
        const double r = f.GetCurrentWinRate();
        // Steps through 0.5, 0.6, 0.7, 0.8, 0.3 and round again. The limits lie between the steps
        // so that rounding cannot miss one: 0.6 is below 0.65 and gives 0.7, while 0.8 passes
        // every limit and gives 0.3.
        const float next = r < 0.45 ? 0.5f : r < 0.55 ? 0.6f : r < 0.65 ? 0.7f : r < 0.75 ? 0.8f : 0.3f;
        f.CheatModifyWinRate(next);
        refresh();
    });
    bind(m_CheatConsecutiveWinsBtn.get(), [refresh] {
        GameFlowController& f = GameFlowController::S();
        // Counts 0 to 5 and then wraps: (5 + 1) % 6 is 0.
        f.consecutiveRoundWins = (f.consecutiveRoundWins + 1) % 6;
        refresh();
    });
    bind(m_CheatConsecutiveLossesBtn.get(), [refresh] {
        GameFlowController& f = GameFlowController::S();
        f.consecutiveRoundLosses = (f.consecutiveRoundLosses + 1) % 6;
        refresh();
    });
    bind(m_AiLevelBtn.get(), [] {
        static constexpr AIDifficultyLevel kCycle[] = {AIDifficultyLevel::Simple, AIDifficultyLevel::Low,
                                                       AIDifficultyLevel::Medium, AIDifficultyLevel::High,
                                                       AIDifficultyLevel::Extreme};
        const AIDifficultyLevel cur = AIDifficultySettings::Current();
        const auto* it = std::find(std::begin(kCycle), std::end(kCycle), cur);
        // Moves on to the next level and wraps at the end: Extreme is at index 4, and (4 + 1) % 5
        // is 0, Simple. A level not in the table goes to Low. The label is updated by the change
        // subscription below, not here.
        AIDifficultySettings::Set(it == std::end(kCycle) ? AIDifficultyLevel::Low
                                                         : kCycle[(static_cast<std::size_t>(it - kCycle) + 1) % 5]);
    });
    // Subscribes once: an id of 0 or more means the callback from an earlier opening is still
    // registered.
    if (m_AiLevelText && m_AiLevelSubscription < 0)
        m_AiLevelSubscription = AIDifficultySettings::AddChanged([refresh](AIDifficultyLevel) { refresh(); });
    (void)flow;
    refresh();
#endif
}

// ---- template ------------------------------------------------------------------------------------

void GamingPanel::ReadProperties(const nlohmann::json& p, engine::TemplateContext& ctx) {
    AbstractPanel::ReadProperties(p, ctx);
    using engine::Button;
    using engine::Text;
    props::ReadRef<Button>(p, "m_SettingBtn", ctx, m_SettingBtn);
    props::ReadRef<Button>(p, "m_PassBtn", ctx, m_PassBtn);
    props::ReadRef<HintButton>(p, "m_TipsBtn", ctx, m_TipsBtn);
    props::ReadRef<Button>(p, "m_UndoBtn", ctx, m_UndoBtn);
    props::ReadRef<Button>(p, "m_AiLevelBtn", ctx, m_AiLevelBtn);
    props::ReadRef<Text>(p, "m_AiLevelText", ctx, m_AiLevelText);
    props::ReadRef<engine::RectTransform>(p, "m_TransDeadBg", ctx, m_TransDeadBg);
    // The template key has no "Ref" ending, since m_BtnTask() is the accessor that returns the
    // button's game object. m_CgAnimNodeActivity is mapped the same way further down.
    props::ReadRef<Button>(p, "m_BtnTask", ctx, m_BtnTaskRef);
    props::ReadRef<Button>(p, "m_CheatWinRateBtn", ctx, m_CheatWinRateBtn);
    props::ReadRef<Button>(p, "m_CheatConsecutiveWinsBtn", ctx, m_CheatConsecutiveWinsBtn);
    props::ReadRef<Button>(p, "m_CheatConsecutiveLossesBtn", ctx, m_CheatConsecutiveLossesBtn);
    props::ReadRef<Text>(p, "m_CheatWinRateText", ctx, m_CheatWinRateText);
    props::ReadRef<Text>(p, "m_CheatConsecutiveWinsText", ctx, m_CheatConsecutiveWinsText);
    props::ReadRef<Text>(p, "m_CheatConsecutiveLossesText", ctx, m_CheatConsecutiveLossesText);
    props::ReadRef<Hand>(p, "m_ThisPlayerHand", ctx, m_ThisPlayerHand);
    props::ReadRef<Hand>(p, "m_OtherPlayerHand", ctx, m_OtherPlayerHand);
    props::ReadRef<Deadwood>(p, "m_ThisDeadwoodHand", ctx, m_ThisDeadwoodHand);
    props::ReadRef<Deadwood>(p, "m_OtherDeadwoodHand", ctx, m_OtherDeadwoodHand);
    props::ReadRef<PlayerUI>(p, "m_ThisPlayerUI", ctx, m_ThisPlayerUI);
    props::ReadRef<PlayerUI>(p, "m_OtherPlayerUI", ctx, m_OtherPlayerUI);
    props::ReadRef<Deck>(p, "m_Deck", ctx, m_Deck);
    props::ReadRef<DiscardPile>(p, "m_DiscardPile", ctx, m_DiscardPile);
    props::ReadRef<CardTracker>(p, "m_CardTracker", ctx, m_CardTracker);
    props::ReadRef<PropTracker>(p, "m_PropTracker", ctx, m_PropTracker);
    props::ReadRef<engine::SkeletonGraphic>(p, "m_KnockAnim", ctx, m_KnockAnim);
    props::ReadRef<engine::SkeletonGraphic>(p, "m_TieAnim", ctx, m_TieAnim);
    props::ReadRef<engine::SkeletonGraphic>(p, "m_GinAnim", ctx, m_GinAnim);
    props::ReadRef<engine::SkeletonGraphic>(p, "m_BigGinAnim", ctx, m_BigGinAnim);
    props::ReadRef<engine::GameObject>(p, "m_ObjGuideWord", ctx, m_ObjGuideWord);
    props::ReadRef<Text>(p, "m_TextGuideWord", ctx, m_TextGuideWord);
    props::ReadRef<engine::GameObject>(p, "m_ObjGuideHand", ctx, m_ObjGuideHand);
    static constexpr const char* kHandPos[] = {"m_TransGuideHandPos1", "m_TransGuideHandPos2", "m_TransGuideHandPos3",
                                               "m_TransGuideHandPos4"};
    // The order of the names is the guide step: the key ending in 1 is step 0, the one ending in 4
    // is step 3.
    for (int i = 0; i < 4; ++i) props::ReadRef<engine::Transform>(p, kHandPos[i], ctx, m_TransGuideHandPos[i]);
    props::ReadRef<Button>(p, "m_RouletteBtn", ctx, m_RouletteBtn);
    props::ReadRef<Button>(p, "m_CloseRouletteBtn", ctx, m_CloseRouletteBtn);
    props::ReadRef<engine::GameObject>(p, "m_ObRoulette", ctx, m_ObRoulette);
    // A list in the template replaces the old one as a whole; without an array under this key the
    // present list stays.
    if (const nlohmann::json* list = props::Find(p, "m_EmojiBtnList"); list && list->is_array()) {
        m_EmojiBtnList.clear();
        // An item that does not resolve to a Button is still added, as a null reference, so each
        // button's position keeps matching its emoji number.
        for (const nlohmann::json& item : *list) m_EmojiBtnList.emplace_back(dynamic_cast<Button*>(ctx.ResolveComponent(item)));
    }
    props::ReadRef<engine::GameObject>(p, "m_RouletteMsg", ctx, m_RouletteMsg);
    props::ReadRef<engine::CanvasGroup>(p, "m_CgAnimNodeActivity", ctx, m_CgAnimNodeActivityRef);
    props::ReadRef<engine::GameObject>(p, "m_ObjActivity", ctx, m_ObjActivity);
    props::ReadRef<Button>(p, "m_BtnActivity", ctx, m_BtnActivity);
    props::ReadRef<Text>(p, "m_TextActivityAD", ctx, m_TextActivityAD);
    props::ReadRef<Text>(p, "m_TextActivityTime", ctx, m_TextActivityTime);
    props::ReadRef<engine::RectTransform>(p, "m_TransGuideActivity", ctx, m_TransGuideActivity);
    props::ReadRef<PopActivityShowHide>(p, "m_PopActivityShowHide", ctx, m_PopActivityShowHide);
}

// Each reference read in ReadProperties needs its counterpart here, or it would keep pointing at
// the object it had before the remap.
void GamingPanel::RemapReferences(const engine::ReferenceMap& map) {
    AbstractPanel::RemapReferences(map);
    // Each loop takes pointers of one type, because a braced list in a range-for must deduce a
    // single element type. A field of another type needs its own loop or line.
    for (auto* r : {&m_SettingBtn, &m_PassBtn, &m_UndoBtn, &m_AiLevelBtn, &m_BtnTaskRef, &m_CheatWinRateBtn,
                    &m_CheatConsecutiveWinsBtn, &m_CheatConsecutiveLossesBtn, &m_RouletteBtn, &m_CloseRouletteBtn,
                    &m_BtnActivity})
        map.RemapInPlace(*r);
    for (auto* r : {&m_AiLevelText, &m_CheatWinRateText, &m_CheatConsecutiveWinsText, &m_CheatConsecutiveLossesText,
                    &m_TextGuideWord, &m_TextActivityAD, &m_TextActivityTime})
        map.RemapInPlace(*r);
    for (auto* r : {&m_ObjGuideWord, &m_ObjGuideHand, &m_ObRoulette, &m_RouletteMsg, &m_ObjActivity}) map.RemapInPlace(*r);
    for (auto* r : {&m_KnockAnim, &m_TieAnim, &m_GinAnim, &m_BigGinAnim}) map.RemapInPlace(*r);
    for (auto& r : m_TransGuideHandPos) map.RemapInPlace(r);
    for (auto& r : m_EmojiBtnList) map.RemapInPlace(r);
    map.RemapInPlace(m_TipsBtn);
    map.RemapInPlace(m_TransDeadBg);
    map.RemapInPlace(m_TransGuideActivity);
    map.RemapInPlace(m_ThisPlayerHand);
    map.RemapInPlace(m_OtherPlayerHand);
    map.RemapInPlace(m_ThisDeadwoodHand);
    map.RemapInPlace(m_OtherDeadwoodHand);
    map.RemapInPlace(m_ThisPlayerUI);
    map.RemapInPlace(m_OtherPlayerUI);
    map.RemapInPlace(m_Deck);
    map.RemapInPlace(m_DiscardPile);
    map.RemapInPlace(m_CardTracker);
    map.RemapInPlace(m_PropTracker);
    map.RemapInPlace(m_CgAnimNodeActivityRef);
    map.RemapInPlace(m_PopActivityShowHide);
}

}  // namespace gin
