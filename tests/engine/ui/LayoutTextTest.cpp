#include "engine/ui/UiTestKit.h"

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::UiTest;

namespace {
// The screen rectangle of an object.
Rect OnScreen(GameObject* go) { return RectTransformUtility::ScreenRect(static_cast<RectTransform*>(go->transform()), nullptr); }

void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}
}  // namespace

class LayoutTest : public UiTest {};

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenWithPaddingSpacingAndAlignment) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* row = MakeRect("Row", canvas, {0, 0}, {400, 100});  // screen x 340..740, y 910..1010
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->set_childControlWidth(false);
    h->set_childControlHeight(false);
    h->set_childForceExpandWidth(false);
    h->set_childForceExpandHeight(false);
    h->set_padding({10, 0, 5, 0});
    h->set_spacing(4);
    std::vector<GameObject*> kids;
    // The start position is arbitrary and must be overwritten by the group. The sizes must
    // survive, since control and expansion are switched off.
    for (float w : {50.0f, 60.0f, 70.0f}) kids.push_back(MakeRect("K" + std::to_string(int(w)), row, {123, 456}, {w, 20}));

    Engine::Step(1.0f / 60);  // layouts rebuild before drawing
    // The first child starts at 340 + 10 = 350, with its bottom at 1010 - 5 - 20 = 985. The next
    // ones start at 350 + 50 + 4 = 404 and 404 + 60 + 4 = 468.
    ExpectRect(OnScreen(kids[0]), {350, 985, 50, 20}, "first, from the top-left padding");
    ExpectRect(OnScreen(kids[1]), {404, 985, 60, 20}, "second, after spacing");
    ExpectRect(OnScreen(kids[2]), {468, 985, 70, 20}, "third");

    h->set_childAlignment(TextAnchor::MiddleCenter);
    // Lays out at once, without a frame. Vertically, the 95 left below the top padding centre a 20
    // high child 37.5 down, which with the padding makes 42.5 from the top.
    Canvas::ForceUpdateCanvases();
    // 198 wide with padding: the block is centred in the 400 (start 10 + 202/2); rows centred in 95.
    ExpectRect(OnScreen(kids[0]), {340 + 111, 1010 - 42.5f - 20, 50, 20}, "centred");

    // A child switched off without any behaviour on it still changes the layout.
    kids[0]->SetActive(false);
    Engine::Step(1.0f / 60);
    // The two left take 60 + 4 + 70 = 134, so half of the remaining 256 goes before them and the
    // second child starts at 478.
    ExpectRect(OnScreen(kids[1]), {340 + 10 + (400 - 10 - 134) * 0.5f, 1010 - 42.5f - 20, 60, 20}, "re-laid without the first");
}

TEST_F(LayoutTest, VerticalGroupControlsAndExpandsChildren) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* col = MakeRect("Col", canvas, {0, 0}, {300, 400});  // x 390..690, y 760..1160
    auto* v = col->AddComponent<VerticalLayoutGroup>();
    v->set_spacing(10);
    GameObject* a = MakeRect("A", col, {}, {1, 1});
    GameObject* b = MakeRect("B", col, {}, {1, 1});
    GameObject* c = MakeRect("C", col, {}, {1, 1});
    LayoutRebuilder::ForceRebuildLayoutImmediate(RT(col));
    // Two gaps of 10 leave 380 for three equal shares. With the group's default settings the
    // children's own 1 x 1 size is ignored.
    const float each = (400 - 20) / 3.0f;
    ExpectRect(OnScreen(a), {390, 1160 - each, 300, each}, "A fills the top share");
    ExpectRect(OnScreen(b), {390, 1160 - 2 * each - 10, 300, each}, "B below it");
    ExpectRect(OnScreen(c), {390, 760, 300, each}, "C at the bottom");

    // A text asks for its preferred height; without force-expand the others shrink to nothing.
    v->set_childForceExpandHeight(false);
    auto* t = MakeRect("T", col, {}, {1, 1})->AddComponent<Text>();
    t->set_fontSize(10);
    t->set_text("one\ntwo");
    LayoutRebuilder::ForceRebuildLayoutImmediate(RT(col));
    // Two lines of 12 at font size 10. The three empty rows have no height but keep their gaps, so
    // the text starts 30 below the top.
    EXPECT_NEAR(RT(t->gameObject())->rect().height, 24, 1e-3f);
    ExpectRect(OnScreen(t->gameObject()), {390, 1160 - 30 - 24, 300, 24}, "text after three empty rows");
}

TEST_F(LayoutTest, GridFillsCellsFromTheStartCorner) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* grid = MakeRect("Grid", canvas, {0, 0}, {300, 300});  // x 390..690, y 810..1110
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->set_cellSize({100, 50});
    g->set_spacing({10, 5});
    g->set_constraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->set_constraintCount(2);
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("C" + std::to_string(i), grid, {}, {7, 7}));
    Engine::Step(1.0f / 60);
    struct Case { int cell; float x, top; };
    // Cells repeat every 110 across and 55 down. With two columns, cell 2 opens the second row at
    // 1110 - 55 = 1055 and cell 4 the third at 1000; the children's 7 x 7 is replaced by the cell
    // size.
    for (const Case& k : {Case{0, 390, 1110}, Case{1, 500, 1110}, Case{2, 390, 1055}, Case{4, 390, 1000}})
        ExpectRect(OnScreen(cells[static_cast<std::size_t>(k.cell)]), {k.x, k.top - 50, 100, 50}, "cell " + std::to_string(k.cell));

    // The start corner decides the filling order, the alignment where the whole block sits.
    // Filling now runs leftwards, then upwards, so cell 4 is alone in the top row, 2 * 55 = 110
    // above cell 0.
    g->set_startCorner(GridLayoutGroup::Corner::LowerRight);
    g->set_childAlignment(TextAnchor::LowerRight);
    Engine::Step(1.0f / 60);
    // Block of 2 x 3 cells (210 x 160) in the lower-right corner; cell 0 is its lower-right cell.
    ExpectRect(OnScreen(cells[0]), {690 - 100, 810, 100, 50}, "lower-right start");
    ExpectRect(OnScreen(cells[4]), {690 - 100, 810 + 110, 100, 50}, "last cell at the top right");
}

TEST_F(LayoutTest, ContentSizeFitterFollowsTheTextEachFrame) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* t = MakeRect("Label", canvas, {0, 0}, {10, 10})->AddComponent<Text>();
    t->set_fontSize(20);
    // Without wrapping, the label's first width of 10 cannot break the line before the fitter
    // widens it.
    t->set_horizontalOverflow(HorizontalWrapMode::Overflow);
    t->set_text("♧♢♡♤");
    auto* fit = t->gameObject()->AddComponent<ContentSizeFitter>();
    fit->set_horizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fit->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Engine::Step(1.0f / 60);
    EXPECT_NEAR(RT(t->gameObject())->sizeDelta().x, 4 * 0.55f * 20, 1e-3f) << "four suit glyphs, not twelve bytes";
    EXPECT_NEAR(RT(t->gameObject())->sizeDelta().y, 24, 1e-3f);
    t->set_text("♧♢\n♡♤♤");
    Engine::Step(1.0f / 60);
    // The longest line sets the width, 3 glyphs * 11 = 33, and both lines the height, 2 * 24 = 48.
    EXPECT_NEAR(RT(t->gameObject())->sizeDelta().x, 3 * 0.55f * 20, 1e-3f);
    EXPECT_NEAR(RT(t->gameObject())->sizeDelta().y, 48, 1e-3f);
}

class TextTest : public UiTest {};

TEST_F(TextTest, MetricCountsCodePointsAndWraps) {
    struct Count { const char* text; int cps; };
    // Bytes that form no valid sequence count one each: the stray byte between a and b makes 3,
    // and a sequence cut off after two bytes makes 2. The split literal keeps the b from being
    // read as part of the hex escape.
    for (const Count& c : {Count{"", 0}, Count{"abc", 3}, Count{"♧♢♡♤", 4}, Count{"é", 1}, Count{"a\xff" "b", 3},
                           Count{"\xe2\x99", 2}, Count{"\xf0\x9f\x82\xa1", 1}})
        EXPECT_EQ(TextMetric::CodePointCount(c.text), c.cps) << c.text;
    EXPECT_EQ(TextMetric::CodePointCount("♧♢♡♤"), 4);
    EXPECT_EQ(std::string("♧♢♡♤").size(), 12u);

    using V = std::vector<std::string>;
    // At 5.5 a character, "Hello world" needs 60.5 and just misses 60, while "world foo" needs
    // 49.5.
    EXPECT_EQ(TextMetric::Lines("Hello world foo", 10, 60, true), (V{"Hello", "world foo"}));
    EXPECT_EQ(TextMetric::Lines("Hello world foo", 10, 60, false), (V{"Hello world foo"}));
    // A width of 0 sets no limit. "\r\n" is one break, and a break at the end leaves an empty last
    // line, whereas an empty text has no lines at all.
    EXPECT_EQ(TextMetric::Lines("a\r\nb\n", 10, 0, true), (V{"a", "b", ""}));
    // 27.5 holds exactly five characters, so a line that just fits is not broken. A word too long
    // for the width is cut.
    EXPECT_EQ(TextMetric::Lines("abcdefghijklmnop", 10, 27.5f, true), (V{"abcde", "fghij", "klmno", "p"}));
    EXPECT_EQ(TextMetric::Lines("♧♢♡♤♧♢", 10, 22, true), (V{"♧♢♡♤", "♧♢"})) << "breaks between code points";
    EXPECT_TRUE(TextMetric::Lines("", 10, 50, true).empty());
}

TEST_F(TextTest, LabelMeasuresTruncatesAndDraws) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* t = MakeRect("Label", canvas, {0, 0}, {60, 25})->AddComponent<Text>();
    t->set_fontSize(10);
    t->set_text("Hello world foo\nbar");
    t->set_color({1, 0, 0, 1});
    // The preferred width ignores wrapping and takes the longest line as written, 15 characters.
    // The preferred height does count wrapped lines, and the box of 25 has room for two of the
    // three.
    EXPECT_NEAR(t->preferredWidth(), 15 * 5.5f, 1e-3f);
    EXPECT_NEAR(t->preferredHeight(), 3 * 12, 1e-3f) << "wrapped at the current width";
    EXPECT_EQ(t->lines().size(), 3u);
    EXPECT_EQ(t->visibleLines(), (std::vector<std::string>{"Hello", "world foo"})) << "only lines that fit";

    const DrawItem* item = DrawList::Current().Find("Label");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, "Text");
    EXPECT_EQ(item->text, "Hello world foo\nbar");
    EXPECT_EQ(item->lines.size(), 2u);
    EXPECT_EQ(item->color, Color(1, 0, 0, 1));
    EXPECT_EQ(item->mesh.indices.size(), 12u) << "one quad per shown line";

    t->set_verticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(DrawList::Current().Find("Label")->lines.size(), 3u);
    t->set_text("");
    EXPECT_EQ(DrawList::Current().Find("Label"), nullptr) << "an empty text draws nothing";
}

TEST_F(LayoutTest, NestedGroupsAndAFitterSizeTheListToItsContent) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* list = MakeRect("List", canvas, {0, 0}, {300, 10});
    RT(list)->set_pivot({0.5f, 1});  // grows downwards from y 960
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    v->set_padding({0, 0, 10, 10});
    v->set_spacing(5);
    v->set_childForceExpandHeight(false);
    auto* fit = list->AddComponent<ContentSizeFitter>();
    fit->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* title = MakeRect("Title", list, {}, {1, 1})->AddComponent<Text>();
    title->set_fontSize(10);
    title->set_text("Tasks");
    GameObject* row = MakeRect("Row", list, {}, {1, 1});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->set_childControlWidth(false);
    h->set_childControlHeight(false);
    h->set_childForceExpandWidth(false);
    MakeRect("Icon", row, {}, {40, 40});
    MakeRect("Badge", row, {}, {30, 20});

    Engine::Step(1.0f / 60);
    // The inner row's preferred height, 40 from its icon, has to be known before the list can be
    // sized: top padding 10, title 12, gap 5, row 40, bottom padding 10, in all 77.
    EXPECT_NEAR(RT(list)->rect().height, 10 + 12 + 5 + 40 + 10, 1e-3f) << "the fitter takes the group's preferred height";
    ExpectRect(OnScreen(row), {390, 960 - 10 - 12 - 5 - 40, 300, 40}, "the row under the title, as wide as the list");
    // The row's top is 10 + 12 + 5 = 27 below the list's top at 960. The badge keeps its own size
    // and starts after the 40 wide icon, at 390 + 40.
    ExpectRect(OnScreen(row->transform()->Find("Badge")->gameObject()), {430, 960 - 27 - 20, 30, 20}, "badge after the icon");

    title->set_text("Tasks\nfor today");
    Engine::Step(1.0f / 60);
    EXPECT_NEAR(RT(list)->rect().height, 10 + 24 + 5 + 40 + 10, 1e-3f) << "a longer title grows the list";
}
