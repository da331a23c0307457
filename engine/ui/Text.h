#pragma once
// Text labels, measured with a fixed metric since there is no font yet.
//
// The metric: every code point of the text advances 0.55 x fontSize (spaces too); a line is
// 1.2 x fontSize x lineSpacing high. Texts are UTF-8 and measured in code points, not bytes:
// "♧♢♡♤" is four advances. A malformed byte counts as one code point. "\n" breaks a line (a "\r"
// before it is dropped).
//
// With horizontalOverflow Wrap, lines longer than the rectangle's width break at the last space
// that fits (a word longer than the width breaks between code points); Overflow keeps them.
// With verticalOverflow Truncate, only the lines that fit wholly in the rectangle's height are
// shown; Overflow shows them all. preferredWidth is the widest line without wrapping;
// preferredHeight is the height of all lines wrapped at the current width.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class TextMetric {
public:
    static constexpr float kAdvancePerFontSize = 0.55f;
    static constexpr float kLineHeightPerFontSize = 1.2f;

    // Code points of a UTF-8 text.
    static int CodePointCount(std::string_view utf8);
    // The width of one line of text.
    static float LineWidth(std::string_view utf8, int fontSize);
    static float LineHeight(int fontSize, float lineSpacing = 1.0f);
    // Splits at line breaks, then (when width > 0) wraps each line to `width`.
    static std::vector<std::string> Lines(std::string_view utf8, int fontSize, float width, bool wrap);
};

class Text : public Graphic, public ILayoutElement {
    ENGINE_COMPONENT(Text)
public:
    Text() = default;
    Text(const Text& o) = default;

    const std::string& text() const { return text_; }
    void set_text(std::string t);
    int fontSize() const { return fontSize_; }
    void set_fontSize(int s);  // at least 0
    TextAnchor alignment() const { return alignment_; }
    void set_alignment(TextAnchor a);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void set_horizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void set_verticalOverflow(VerticalWrapMode m);
    float lineSpacing() const { return lineSpacing_; }
    void set_lineSpacing(float s);

    // The lines as laid out in the current rectangle (after wrapping, before truncation).
    std::vector<std::string> lines() const;
    // The lines that are shown (after truncation).
    std::vector<std::string> visibleLines() const;

    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

    void DescribeForDrawList(DrawItem& item) const override;

    // Template properties: the graphic's, "text", "fontSize", "alignment" ("UpperLeft" ...
    // "LowerRight"), "horizontalOverflow" ("Wrap", "Overflow"), "verticalOverflow"
    // ("Truncate", "Overflow"), "lineSpacing".
    void ReadProperties(const nlohmann::json& props, TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) const override;

private:
    void Changed();
    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1.0f;
};

}  // namespace engine
