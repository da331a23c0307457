// The SDL2 backend under SDL's offscreen video driver and its dummy audio driver: pixels of
// scenes built in code and of a dealt table, pointer input pushed as real SDL events, the mixer
// following the audio sources.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/fs/Paths.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/media/AudioSource.h"
#include "engine/platform/SdlBackend.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/cards/Card.h"
#include "game/cards/CardsHolder.h"
#include "game/cards/Deck.h"
#include "game/cards/DiscardPile.h"
#include "game/cards/Hand.h"
#include "game/data/GameData.h"
#include "game/debug/HeadlessTable.h"
#include "game/match/GinGameManager.h"
#include "game/rules/Constants.h"

namespace engine {
namespace {

// The two colour tests leave wide gaps on purpose-made ranges: a glyph edge blended with white,
// such as (230, 128, 128), is neither red nor dark and so counts for neither.
struct Pixel {
    int r = 0, g = 0, b = 0;
    int sum() const { return r + g + b; }
    bool red() const { return r > 150 && g < 100 && b < 100; }
    bool dark() const { return r < 90 && g < 90 && b < 90; }
};

// A window of the canvas's own size (scale 1) unless a test resizes it.
class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already chosen in the environment. Both variables
        // must be set before Open, because SDL reads them when its subsystems start.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Paths::SetPackagedDataPath(std::string(GIN_SOURCE_DIR) + "/assets");
        Engine::ResetForTests();
        RegisterEngineComponents();
        RegisterUiComponents();
        WindowOptions o;
        o.title = "test";
        o.windowWidth = 1080;
        o.windowHeight = 1920;
        // The pixel checks below compare colours within a few units, so the fixture asks for the
        // software renderer and then asserts that it got it.
        o.software = true;
        o.fontFile = std::string(GIN_SOURCE_DIR) + "/assets/Fonts/DejaVuSans.ttf";
        ASSERT_TRUE(backend.Open(o));
        ASSERT_EQ(backend.rendererName(), "software");
    }
    void TearDown() override {
        backend.Close();
        Engine::ResetForTests();
    }

    // Draws the current draw list and keeps the picture in rgba, width and height. At and Count
    // read that copy, so a test must call Grab again after a step or a resize before it looks at
    // pixels.
    void Grab() {
        ASSERT_TRUE(backend.Capture(DrawList::Current(), rgba, width, height));
    }
    // The pixel where a canvas point shows (canvas y up).
    Pixel At(Vector2 canvasPoint) const {
        // Window rows run downwards, so the canvas point is mapped first. The lower canvas edge y
        // = 0 maps to window y 1920, one row past the end, and the clamp brings it back to 1919.
        const Vector2 w = backend.CanvasToWindow(canvasPoint);
        const int x = std::clamp(static_cast<int>(w.x), 0, width - 1), y = std::clamp(static_cast<int>(w.y), 0, height - 1);
        // Rows are stored from the top with four bytes a pixel: (240, 960) in a window 1080 wide
        // starts at byte (960 * 1080 + 240) * 4 = 4148160. The fourth byte, alpha, is not read.
        const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    // Counts pixels of a canvas rectangle that pass a test.
    template <class F>
    int Count(Rect r, F pass) const {
        // Steps through the rectangle in canvas units, not window pixels, and samples the middle
        // of each unit. A 600 by 200 area gives 120000 samples at any window size, so in a
        // shrunken window one window pixel is counted several times.
        int n = 0;
        for (float y = r.yMin(); y < r.yMax(); y += 1)
            for (float x = r.xMin(); x < r.xMax(); x += 1) n += pass(At({x + 0.5f, y + 0.5f})) ? 1 : 0;
        return n;
    }

    // Makes a rectangle of one colour. With the default anchors the position is the offset of the
    // box's centre from its parent's centre, so {-300, 0} on the 1080 by 1920 canvas is centred at
    // (240, 960). A null parent makes a root object.
    static GameObject* Box(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, Color c) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name, parent ? parent->transform() : nullptr);
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->set_sizeDelta(size);
        rt->set_anchoredPosition(pos);
        go->AddComponent<Image>()->set_color(c);
        return go;
    }
    // The raycaster is what lets pointer events find the elements of this canvas; the drawing
    // tests do not depend on it, the click test does.
    GameObject* Overlay() {
        GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<GraphicRaycaster>();
        return canvas;
    }

    SdlBackend backend;
    // The picture of the last Grab, empty until the first one; width and height are its size in
    // window pixels.
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
};

// Each box checks one rule of drawing, and the sampled points follow from its position: the canvas
// centre is (540, 960), so a box at {0, 500} is read around y 1460 and one at {0, -500} around y
// 460.
TEST_F(SdlBackendTest, DrawsColoursAlphaFillAndOrderOfTheDrawList) {
    GameObject* canvas = Overlay();
    Box("bg", canvas, {0, 0}, {1080, 1920}, Color(0, 0, 1, 1));
    Box("half", canvas, {-300, 0}, {200, 200}, Color(1, 0, 0, 0.5f));      // half red over blue
    GameObject* faded = Box("faded", canvas, {300, 0}, {200, 200}, Color(0, 1, 0, 1));
    // The group's alpha multiplies the image's own: 1 * 0.25 leaves green at 255 * 0.25, about 64,
    // and blue at about 191.
    faded->AddComponent<CanvasGroup>()->set_alpha(0.25f);                 // a quarter green
    GameObject* fill = Box("fill", canvas, {0, 500}, {400, 100}, Color(1, 1, 1, 1));
    Image* img = fill->GetComponent<Image>();
    img->set_type(ImageType::Filled);
    img->set_fillMethod(FillMethod::Horizontal);
    img->set_fillAmount(0.5f);
    Box("under", canvas, {0, -500}, {200, 200}, Color(1, 0, 0, 1));
    Box("over", canvas, {50, -500}, {200, 200}, Color(0, 1, 0, 1));  // later in the tree: on top
    // Grab draws DrawList::Current(), so a frame has to run first for the new objects to be in it.
    Engine::Step(1.0f / 60);
    Grab();

    // Half of 255 is 127.5, so red and blue may round either way; the tolerance of 3 allows for
    // that.
    const Pixel half = At({540 - 300, 960});
    EXPECT_NEAR(half.r, 128, 3);
    EXPECT_NEAR(half.b, 127, 3);
    const Pixel quarter = At({540 + 300, 960});
    EXPECT_NEAR(quarter.g, 64, 3);
    EXPECT_NEAR(quarter.b, 191, 3);
    // Filled to half from the left: white on the left half, background on the right.
    EXPECT_EQ(At({540 - 100, 1460}).sum(), 255 * 3);
    // The box spans x 340 to 740 and the fill stops at 540, so x 440 is white while x 640 still
    // shows the blue behind it.
    EXPECT_EQ(At({540 + 100, 1460}).b, 255);
    EXPECT_EQ(At({540 + 100, 1460}).r, 0);
    // Overlap: the later item covers the earlier one; the earlier shows where it is alone.
    EXPECT_EQ(At({540 + 20, 460}).g, 255);
    EXPECT_EQ(At({540 - 80, 460}).r, 255);
}

TEST_F(SdlBackendTest, AMaskedScrollListClipsItsRows) {
    GameObject* canvas = Overlay();
    Box("bg", canvas, {0, 0}, {1080, 1920}, Color(0, 0, 0, 1));
    GameObject* viewport = Box("Viewport", canvas, {0, 0}, {400, 300}, Color(0.2f, 0.2f, 0.2f, 1));
    viewport->AddComponent<Mask>();
    GameObject* content = GameObject::CreateWith<RectTransform>("Content", viewport->transform());
    static_cast<RectTransform*>(content->transform())->set_sizeDelta({400, 1200});
    // The row centres run from 500 down to -500 in steps of 200, each row 180 high, so they fill
    // the 1200 high content with gaps of 20 and most of them lie outside the viewport.
    for (int i = 0; i < 6; ++i) Box("row" + std::to_string(i), content, {0, 500.0f - 200.0f * i}, {380, 180}, Color(1, 0.5f, 0, 1));
    auto* scroll = viewport->AddComponent<ScrollRect>();
    scroll->set_content(static_cast<RectTransform*>(content->transform()));
    scroll->set_viewport(static_cast<RectTransform*>(viewport->transform()));
    Engine::Step(1.0f / 60);
    Grab();

    // The rows run far past the viewport (300 high, centred); only what lies inside shows.
    const DrawItem* row = DrawList::Current().Find("row2");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->clipped);
    const Rect clip = row->clipRect;
    const float x = clip.center().x;
    // With the content centred, row2 reaches from 10 to 190 above the middle and the mask ends at
    // 150. The point at 170 would therefore be orange without clipping, and orange is not dark
    // because its red is 255.
    EXPECT_TRUE(At({x, clip.yMax() + 20}).dark()) << "above the mask";
    EXPECT_TRUE(At({x, clip.yMin() - 20}).dark()) << "below the mask";
    int inside = 0;
    for (const char* name : {"row0", "row1", "row2", "row3", "row4", "row5"})
        if (const DrawItem* it = DrawList::Current().Find(name)) {
            // The part of the row that the mask should leave visible: the higher of the two lower
            // edges up to the lower of the two upper edges. For a row wholly outside, the height
            // comes out negative.
            const Rect visible(it->screenRect.x, std::max(it->screenRect.yMin(), clip.yMin()), it->screenRect.width,
                               std::min(it->screenRect.yMax(), clip.yMax()) - std::max(it->screenRect.yMin(), clip.yMin()));
            // Skips rows outside the mask and slivers too thin to sample reliably at their centre.
            if (visible.height > 4) {
                const Pixel p = At(visible.center());
                EXPECT_EQ(p.r, 255) << name;
                EXPECT_NEAR(p.g, 128, 2) << name;
                ++inside;
            }
        }
    // Without this the loop could pass by finding no visible row at all.
    EXPECT_GE(inside, 1);
}

TEST_F(SdlBackendTest, TextIsDrawnInItsColourAndTheCanvasIsLetterboxedWhenResized) {
    GameObject* canvas = Overlay();
    Box("bg", canvas, {0, 0}, {1080, 1920}, Color(1, 1, 1, 1));
    GameObject* label = GameObject::CreateWith<RectTransform>("label", canvas->transform());
    static_cast<RectTransform*>(label->transform())->set_sizeDelta({600, 200});
    Text* text = label->AddComponent<Text>();
    text->set_text("\u2665 Gin \u2660");
    text->set_fontSize(120);
    text->set_alignment(TextAnchor::MiddleCenter);
    text->set_color(Color(0.8f, 0, 0, 1));
    Engine::Step(1.0f / 60);
    Grab();
    // The label's rectangle in canvas units: 600 by 200 around the canvas centre.
    const Rect area(540 - 300, 960 - 100, 600, 200);
    EXPECT_GT(Count(area, [](Pixel p) { return p.red(); }), 2000) << "the glyphs are drawn in red";
    EXPECT_EQ(Count(Rect(0, 0, 200, 200), [](Pixel p) { return p.red(); }), 0);

    // A landscape window: the portrait canvas sits in the middle with black bars at the sides.
    backend.ResizeWindow(1600, 900);
    // No engine step lies between the resize and this capture: the same draw list is fitted to the
    // new window when it is drawn.
    Grab();
    ASSERT_EQ(width, 1600);
    ASSERT_EQ(height, 900);
    // Reads by window pixel with y down, unlike At, because the bars lie outside the canvas's own
    // rectangle.
    auto windowPixel = [&](int x, int y) {
        const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
        return Pixel{rgba[i], rgba[i + 1], rgba[i + 2]};
    };
    EXPECT_EQ(windowPixel(100, 450).sum(), 0) << "left bar";
    EXPECT_EQ(windowPixel(1500, 450).sum(), 0) << "right bar";
    EXPECT_EQ(windowPixel(800, 20).sum(), 255 * 3) << "the canvas fills the height";
    // Count still takes 120000 samples of the same canvas area, though it now covers only about
    // 26000 window pixels and more of each glyph is blended edge.
    EXPECT_GT(Count(area, [](Pixel p) { return p.red(); }), 300) << "the text scaled down with the canvas";
}

class PressRecorder : public MonoBehaviour, public IPointerDownHandler, public IPointerClickHandler {
    ENGINE_COMPONENT(PressRecorder)
public:
    int downs = 0, clicks = 0;
    void OnPointerDown(PointerEventData&) override { ++downs; }
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

// Queues a left button event at a window pixel. SDL copies the event, so the local may go out of
// scope, and nothing reaches the engine until the backend polls. The fraction of the position is
// dropped.
void PushMouse(Uint32 type, Vector2 windowPixel) {
    SDL_Event e{};
    e.type = type;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<int>(windowPixel.x);
    e.button.y = static_cast<int>(windowPixel.y);
    SDL_PushEvent(&e);
}

TEST_F(SdlBackendTest, AClickInALetterboxedWindowReachesTheElementUnderIt) {
    backend.ResizeWindow(800, 900);  // canvas scale 900/1920, bars at the sides
    GameObject* canvas = Overlay();
    GameObject* left = Box("left", canvas, {-300, 0}, {200, 200}, Color(1, 0, 0, 1));
    GameObject* right = Box("right", canvas, {300, 0}, {200, 200}, Color(0, 1, 0, 1));
    auto* l = left->AddComponent<PressRecorder>();
    auto* r = right->AddComponent<PressRecorder>();
    // The boxes must have been through a frame before the click, so that there is something laid
    // out to hit.
    Engine::Step(1.0f / 60);

    // With scale 0.46875 and a bar of 146.875, canvas (840, 960) maps to window (540.625, 450).
    // The event carries (540, 450), still well inside the right box, which spans about 494 to 587.
    const Vector2 at = backend.CanvasToWindow({540 + 300, 960});
    PushMouse(SDL_MOUSEBUTTONDOWN, at);
    PushMouse(SDL_MOUSEBUTTONUP, at);
    // Press and release are queued together; several frames leave room for them to be taken one
    // after the other.
    for (int i = 0; i < 3; ++i) {
        backend.PollEvents();
        Engine::Step(1.0f / 60);
    }
    EXPECT_EQ(r->downs, 1);
    EXPECT_EQ(r->clicks, 1);
    EXPECT_EQ(l->downs, 0);

    // A click on a bar lands outside the canvas and reaches nothing.
    PushMouse(SDL_MOUSEBUTTONDOWN, {5, 450});
    PushMouse(SDL_MOUSEBUTTONUP, {5, 450});
    for (int i = 0; i < 3; ++i) {
        backend.PollEvents();
        Engine::Step(1.0f / 60);
    }
    // The total is still the one press from the first click, so the bar added none to either box.
    EXPECT_EQ(l->downs + r->downs, 1);
}

TEST_F(SdlBackendTest, EscapeIsTheBackKeyAndClosingTheWindowQuits) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    backend.PollEvents();
    // Polling only hands the key over; the state is asked for after the step, within the frame
    // that sees the key go down.
    Engine::Step(1.0f / 60);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));

    // Escape on its own must not end the program; only the window's close event below does.
    EXPECT_FALSE(Application::isQuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    backend.PollEvents();
    EXPECT_TRUE(Application::isQuitRequested());
    // The request is held by Application rather than the fixture, and a pending one would end a
    // frame loop started later.
    Application::ResetQuitRequest();
}

TEST_F(SdlBackendTest, TheMixerPlaysClipsAndFollowsTheSources) {
    IAudioSink* sink = backend.audio();
    if (!sink) GTEST_SKIP() << "no audio driver";
    // The sink has to be in place before Play, since this is the way the sources reach the mixer.
    AudioOutput::SetSink(sink);
    auto clip = Resources::LoadAudioClip("Sounds/win");
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->path, "Sounds/win");
    GameObject* go = GameObject::Create("speaker");
    auto* source = go->AddComponent<AudioSource>();
    source->clip = clip;
    source->loop = true;
    source->Play();
    // With -1 SDL_mixer counts over all channels. The one-shot takes a channel of its own beside
    // the looping clip, which makes two.
    EXPECT_EQ(Mix_Playing(-1), 1);
    source->PlayOneShot(Resources::LoadAudioClip("Sounds/lose"));
    EXPECT_EQ(Mix_Playing(-1), 2);
    source->Play();  // restarts the main clip instead of adding one
    EXPECT_EQ(Mix_Playing(-1), 2);

    // Pausing acts on the one-shot as well as on the main clip, hence two paused channels.
    source->Pause();
    EXPECT_EQ(Mix_Paused(-1), 2);
    source->UnPause();
    EXPECT_EQ(Mix_Paused(-1), 0);

    // The sound switch of the settings disables the source: it falls silent.
    source->set_enabled(false);
    EXPECT_EQ(Mix_Playing(-1), 0);
    source->set_enabled(true);
    // Play is called again after enabling, and only the main clip comes back: the one-shot was
    // ended with the rest, so the count is 1 and not 2.
    source->Play();
    EXPECT_EQ(Mix_Playing(-1), 1);
    // A destroyed source is followed once a frame.
    Object::DestroyImmediate(go);
    // The channel is released in Present, so the count is checked only after one has run.
    backend.Present(DrawList::Current());
    EXPECT_EQ(Mix_Playing(-1), 0);
    // The sink comes from the backend that TearDown closes, so it is detached from the output
    // first.
    AudioOutput::SetSink(nullptr);
}

}  // namespace
}  // namespace engine

namespace gin {
namespace {

using engine::Pixel;

// A dealt table from a fixed seed, drawn at the canvas's own size.
class SdlTableTest : public engine::SdlBackendTest {
protected:
    void SetUp() override {
        // The base opens the window and registers the engine's components, which building the
        // table relies on. The game data must be current before the manager starts a game.
        engine::SdlBackendTest::SetUp();
        ASSERT_TRUE(table.Build());
        data.InitWithEmptyData();
        GameData::SetCurrent(&data);
        gm = &GinGameManager::S();
        GinRummyGameData ids;
        ids.gameRandomSeed = 4242;
        gm->StartNewGame(GameType::Round, Bid(0, 0, 100), ids, false);
        // Plays the deal in steps of 0.02 for at most 30 seconds of game time, about 1500 steps,
        // and stops as soon as the table is at rest. The assert then tells a finished deal from a
        // timeout.
        for (float t = 0; t < 30 && !Settled(); t += 0.02f) engine::Engine::Step(0.02f);
        ASSERT_TRUE(Settled());
        // One more frame, so that the draw list shows the cards where they came to rest.
        engine::Engine::Step(0.02f);
    }
    void TearDown() override {
        // The current game data points at a member of this fixture, so it is cleared before the
        // fixture goes. The game's state is reset before the base resets the engine.
        GameData::SetCurrent(nullptr);
        gm->ResetForTests();
        CardsHolder::ResetCardHolder();
        engine::SdlBackendTest::TearDown();
    }
    bool Settled() const {
        // Stillness alone is not enough, as a table with no cards dealt is still too; the ten
        // cards in the hand show that the deal is done.
        return !gm->CardsInMotion() && table.humanHand->transform()->childCount() == 10;
    }
    // Whether the card is the topmost item over the whole rectangle (its corners and centre).
    static bool Uncovered(const Card* card, const engine::Rect& r) {
        // Only these five points are tested, so the rectangle should be small compared with
        // whatever might cover it.
        for (engine::Vector2 p : {r.min(), r.max(), r.center(), engine::Vector2(r.xMin(), r.yMax()), engine::Vector2(r.xMax(), r.yMin())}) {
            // The hits are ordered from the top, so the front one is what the player sees at that
            // point.
            const auto hits = engine::DrawList::Current().At(p);
            if (hits.empty() || hits.front()->gameObject.get() != card->gameObject()) return false;
        }
        return true;
    }
    std::vector<Card*> HumanCards() const {
        std::vector<Card*> out;
        for (engine::Transform* t : table.humanHand->transform()->children())
            if (Card* c = t->gameObject()->GetComponent<Card>()) out.push_back(c);
        return out;
    }

    HeadlessTable table;
    GameData data;
    GinGameManager* gm = nullptr;
};

TEST_F(SdlTableTest, CardCornersShowTheirRankColourAndTheDiscardTopIsFaceUp) {
    Grab();
    int reds = 0, blacks = 0;
    for (Card* card : HumanCards()) {
        const engine::DrawItem* item = engine::DrawList::Current().Find(card->gameObject());
        ASSERT_NE(item, nullptr);
        const engine::Rect r = item->screenRect;
        // The rank in the top-left corner, where no other card covers it.
        const engine::Rect corner(r.xMin() + 14, r.yMax() - 62, 40, 48);
        if (!Uncovered(card, corner)) continue;
        const int red = Count(corner, [](Pixel p) { return p.red(); });
        const int dark = Count(corner, [](Pixel p) { return p.dark(); });
        const bool redSuit = card->cardColor == CardColor::hearts || card->cardColor == CardColor::diamonds;
        if (redSuit) {
            EXPECT_GT(red, 60) << card->gameObject()->name();
            EXPECT_EQ(dark, 0) << card->gameObject()->name();
            ++reds;
        } else {
            EXPECT_GT(dark, 60) << card->gameObject()->name();
            EXPECT_EQ(red, 0) << card->gameObject()->name();
            ++blacks;
        }
    }
    // Cards with a covered corner were skipped, so these make sure that both colours were really
    // examined. The fixed seed keeps the hand the same on each run.
    EXPECT_GE(reds, 1);
    EXPECT_GE(blacks, 1);

    // The upcard shows its face (white), the stock its back (blue pattern).
    Card* top = table.pile->GetTopCard();
    ASSERT_NE(top, nullptr);
    const engine::DrawItem* topItem = engine::DrawList::Current().Find(top->gameObject());
    ASSERT_NE(topItem, nullptr);
    // A copy of the rectangle, because it is used again after the step below, when topItem may no
    // longer be valid.
    const engine::Rect tr = topItem->screenRect;
    const Pixel face = At({tr.center().x, tr.yMax() - 40});
    EXPECT_GT(face.sum(), 3 * 235) << "white face paper";
    Card* stockTop = table.deck->GetDeckTopCard();
    ASSERT_NE(stockTop, nullptr);
    const engine::DrawItem* stockItem = engine::DrawList::Current().Find(stockTop->gameObject());
    ASSERT_NE(stockItem, nullptr);
    const Pixel back = At({stockItem->screenRect.center().x + 3, stockItem->screenRect.center().y + 5});
    EXPECT_GT(back.b, back.r + 40) << "blue back";

    // Greyed out, the upcard is darker where it was white.
    top->gameObject()->GetComponent<engine::Image>()->set_color(engine::Color(0.6f, 0.6f, 0.6f, 1));
    engine::Engine::Step(0.02f);
    Grab();
    const Pixel grey = At({tr.center().x, tr.yMax() - 40});
    EXPECT_LT(grey.sum(), face.sum() - 60);
}

// Records the presses that reach a card.
class CardPressProbe : public engine::MonoBehaviour, public engine::IPointerDownHandler {
    ENGINE_COMPONENT(CardPressProbe)
public:
    int downs = 0;
    void OnPointerDown(engine::PointerEventData&) override { ++downs; }
};

TEST_F(SdlTableTest, ATapAtACardsWindowPositionReachesThatCard) {
    backend.ResizeWindow(540, 960);
    std::vector<Card*> cards = HumanCards();
    ASSERT_EQ(cards.size(), 10u);
    // A card and a point of it that no other card covers.
    Card* target = nullptr;
    // In canvas units; it becomes a window pixel only when the click is made.
    engine::Vector2 point;
    for (Card* c : cards) {
        // The draw list is the one from SetUp. Its rectangles are in canvas units, so the resize
        // does not change them.
        const engine::Rect r = engine::DrawList::Current().Find(c->gameObject())->screenRect;
        // A strip 20 units square near the left edge at mid-height. At scale 0.5 a window pixel is
        // 2 units, so dropping the fraction of the click position cannot leave it.
        const engine::Rect spot(r.xMin() + 10, r.center().y - 10, 20, 20);
        if (Uncovered(c, spot)) {
            target = c;
            point = spot.center();
            break;
        }
    }
    ASSERT_NE(target, nullptr);
    std::vector<CardPressProbe*> probes;
    // Every card gets a probe, so the test also notices a press that reaches a neighbour.
    for (Card* c : cards) probes.push_back(c->gameObject()->AddComponent<CardPressProbe>());
    const engine::Vector2 at = backend.CanvasToWindow(point);
    engine::PushMouse(SDL_MOUSEBUTTONDOWN, at);
    engine::PushMouse(SDL_MOUSEBUTTONUP, at);
    for (int i = 0; i < 3; ++i) {
        backend.PollEvents();
        engine::Engine::Step(0.02f);
    }
    for (std::size_t i = 0; i < cards.size(); ++i)
        EXPECT_EQ(probes[i]->downs, cards[i] == target ? 1 : 0) << cards[i]->gameObject()->name();
}

}  // namespace
}  // namespace gin
