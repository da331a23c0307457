/*
 * Lays out label text with a fixed per-character metric and turns it into quads, one for each
 * non-empty line. Content flows from text_ through TextMetric::Lines, which splits and wraps, to
 * lines(), then visibleLines(), which cuts by height; the mesh and the draw item both use that
 * result. Nothing laid out is cached, so each call works from the current fields and rectangle.
 * Setters only store a value and mark layout or vertices dirty.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Utf8.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiJson.h"

namespace engine {

namespace {
// Names stand in enum value order: ToEnum returns the index of the match and FromEnum indexes by
// value, so reordering a list changes what templates mean.
const char* const kAnchors[] = {"UpperLeft",  "UpperCenter",  "UpperRight", "MiddleLeft", "MiddleCenter",
                                "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
const char* const kHWrap[] = {"Wrap", "Overflow"};
const char* const kVWrap[] = {"Truncate", "Overflow"};

// Bytes of the character starting at s[i]. Layout gives every byte of malformed text its own
// cell (a placeholder glyph each), so that nothing of it goes unseen.
std::size_t CodePointLength(std::string_view s, std::size_t i) {
    const utf8::Sequence q = utf8::At(s, i);
    return q.valid ? q.length : 1;
}

// The first `count` characters of s.
std::string_view Prefix(std::string_view s, int count) {
    std::size_t i = 0;
    for (int k = 0; k < count && i < s.size(); ++k) i += CodePointLength(s, i);
    return s.substr(0, i);
}
}  // namespace

int TextMetric::CodePointCount(std::string_view s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size(); i += CodePointLength(s, i)) ++n;
    return n;
}

float TextMetric::LineWidth(std::string_view s, int fontSize) {
    return static_cast<float>(CodePointCount(s)) * kAdvancePerFontSize * static_cast<float>(std::max(0, fontSize));
}

float TextMetric::LineHeight(int fontSize, float lineSpacing) {
    return kLineHeightPerFontSize * static_cast<float>(std::max(0, fontSize)) * lineSpacing;
}

// Empty text gives no lines, but a trailing newline gives an extra empty one: "a\n" yields "a" and
// "".
std::vector<std::string> TextMetric::Lines(std::string_view text, int fontSize, float width, bool wrap) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    const float advance = kAdvancePerFontSize * static_cast<float>(std::max(0, fontSize));
    int maxCp = 0;
    // maxCp 0 means no wrapping, which is also the result for a zero width or font size. At size
    // 14 an advance is 7.7, so width 100 holds 12 characters. The small addend keeps an exact fit
    // from rounding down, and the minimum of 1 lets the splitting loop below make progress in very
    // narrow rectangles.
    if (wrap && width > 0 && advance > 0) maxCp = std::max(1, static_cast<int>(std::floor(width / advance + 1e-4f)));
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t nl = text.find('\n', start);
        std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (maxCp == 0) {
            out.emplace_back(line);
        } else {
            std::string current;
            bool any = false;
            std::size_t w = 0;
            while (w <= line.size()) {
                const std::size_t sp = line.find(' ', w);
                std::string_view word = line.substr(w, sp == std::string_view::npos ? std::string_view::npos : sp - w);
                // Greedy fill: with maxCp 4, "ab cde" gives "ab" and "cde", and the space at the
                // break is dropped. Consecutive spaces produce empty words, so they survive inside
                // a line.
                std::string candidate = any ? current + " " + std::string(word) : std::string(word);
                if (CodePointCount(candidate) <= maxCp) {
                    current = std::move(candidate);
                } else {
                    // On the first word nothing has been gathered yet, so an overlong one doesn't
                    // leave an empty line before it.
                    if (any) out.push_back(current);
                    current = std::string(word);
                    // With maxCp 4, "abcdefghij" emits "abcd" and "efgh"; "ij" stays in current,
                    // where the next word may still join it.
                    while (CodePointCount(current) > maxCp) {
                        const std::string_view head = Prefix(current, maxCp);
                        // head is a view into current, so it has to be copied out before the erase
                        // shifts the bytes.
                        out.emplace_back(head);
                        current.erase(0, head.size());
                    }
                }
                any = true;
                if (sp == std::string_view::npos) break;
                w = sp + 1;
            }
            out.push_back(current);
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

void Text::Changed() { SetLayoutDirty(); }

void Text::set_text(std::string t) {
    // Setting the same text again leaves the layout clean, so callers may assign it repeatedly at
    // little cost.
    if (t == text_) return;
    text_ = std::move(t);
    Changed();
}
void Text::set_fontSize(int s) { fontSize_ = std::max(0, s); Changed(); }
// The anchor moves lines without changing their breaks or the preferred size, so only the vertices
// need rebuilding.
void Text::set_alignment(TextAnchor a) { alignment_ = a; SetVerticesDirty(); }
void Text::set_horizontalOverflow(HorizontalWrapMode m) { horizontalOverflow_ = m; Changed(); }
void Text::set_verticalOverflow(VerticalWrapMode m) { verticalOverflow_ = m; Changed(); }
void Text::set_lineSpacing(float s) { lineSpacing_ = std::isfinite(s) ? s : 1.0f; Changed(); }

std::vector<std::string> Text::lines() const {
    const RectTransform* rt = rectTransform();
    // Without a rectangle the width is 0, which turns wrapping off.
    const float width = rt ? rt->rect().width : 0.0f;
    return TextMetric::Lines(text_, fontSize_, width, horizontalOverflow_ == HorizontalWrapMode::Wrap);
}

std::vector<std::string> Text::visibleLines() const {
    std::vector<std::string> all = lines();
    if (verticalOverflow_ == VerticalWrapMode::Truncate) {
        const RectTransform* rt = rectTransform();
        const float height = rt ? rt->rect().height : 0.0f;
        const float lh = TextMetric::LineHeight(fontSize_, lineSpacing_);
        // Only whole lines count: at size 14 and spacing 1 a line is 16.8 high, so height 50 shows
        // 2. A line height of zero or less keeps every line, which also avoids the division.
        const std::size_t fit = lh > 0 ? static_cast<std::size_t>(std::max(0.0f, std::floor(height / lh + 1e-4f))) : all.size();
        if (all.size() > fit) all.resize(fit);
    }
    return all;
}

float Text::preferredWidth() const {
    float w = 0;
    // Measured unwrapped, so the result doesn't depend on the width that layout may derive from
    // it.
    for (const auto& l : TextMetric::Lines(text_, fontSize_, 0, false)) w = std::max(w, TextMetric::LineWidth(l, fontSize_));
    return w;
}

float Text::preferredHeight() const {
    // Counts lines before truncation, so a rectangle too short for its text still asks for the
    // full height.
    return static_cast<float>(lines().size()) * TextMetric::LineHeight(fontSize_, lineSpacing_);
}

void Text::OnPopulateMesh(VertexHelper& vh) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    const std::vector<std::string> shown = visibleLines();
    const float lh = TextMetric::LineHeight(fontSize_, lineSpacing_);
    const int a = static_cast<int>(alignment_);
    // Anchors run row by row, three to a row: LowerCenter is 7, giving column 1 and row 2.
    const int col = a % 3, row = a / 3;
    const float block = lh * static_cast<float>(shown.size());
    // y grows upwards, and top is the upper edge of the whole block. When centred, a block taller
    // than the rectangle sticks out equally above and below.
    const float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + block / 2 : r.yMin() + block;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // An empty line draws nothing but still takes up its height, since y1 comes from the
        // index.
        if (shown[i].empty()) continue;
        const float w = TextMetric::LineWidth(shown[i], fontSize_);
        const float x0 = col == 0 ? r.xMin() : col == 1 ? r.center().x - w / 2 : r.xMax() - w;
        const float y1 = top - lh * static_cast<float>(i);
        vh.AddQuad({x0, y1 - lh}, {x0 + w, y1}, color());
    }
}

void Text::DescribeForDrawList(DrawItem& item) const {
    item.text = text_;
    item.lines = visibleLines();
    item.fontSize = fontSize_;
    item.alignment = alignment_;
}

void Text::ReadProperties(const nlohmann::json& p, TemplateContext& ctx) {
    using namespace uijson;
    Graphic::ReadProperties(p, ctx);
    // Fields are assigned directly instead of through the setters, so a single Changed() at the
    // end covers them all. Absent keys keep their current values.
    Opt(p, "text", [&](const nlohmann::json& j) { text_ = ToString(j); });
    Opt(p, "fontSize", [&](const nlohmann::json& j) { fontSize_ = std::max(0, ToInt(j)); });
    Opt(p, "alignment", [&](const nlohmann::json& j) { alignment_ = ToEnum<TextAnchor>(j, kAnchors); });
    Opt(p, "horizontalOverflow", [&](const nlohmann::json& j) { horizontalOverflow_ = ToEnum<HorizontalWrapMode>(j, kHWrap); });
    Opt(p, "verticalOverflow", [&](const nlohmann::json& j) { verticalOverflow_ = ToEnum<VerticalWrapMode>(j, kVWrap); });
    Opt(p, "lineSpacing", [&](const nlohmann::json& j) { lineSpacing_ = ToFloat(j); });
    Changed();
}

void Text::WriteProperties(nlohmann::json& p) const {
    using namespace uijson;
    Graphic::WriteProperties(p);
    p["text"] = text_;
    p["fontSize"] = fontSize_;
    p["alignment"] = FromEnum(alignment_, kAnchors);
    p["horizontalOverflow"] = FromEnum(horizontalOverflow_, kHWrap);
    p["verticalOverflow"] = FromEnum(verticalOverflow_, kVWrap);
    p["lineSpacing"] = lineSpacing_;
}

}  // namespace engine
