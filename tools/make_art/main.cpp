// gin_make_art: draws the game's own art and synthesises its sounds into the packaged data.
//
//     gin_make_art <assets folder> <font file>
//
// Everything is made from code here: shapes are filled with per-pixel coverage (smooth edges),
// ranks and suits are set in the font, sounds are sums of tones and filtered noise. Each picture
// is a PNG beside its sprite description (".sprite.json"), each sound a 16-bit WAV beside its clip
// description (".clip.json"). The output is deterministic, so running the tool again changes no
// file unless the tool changed.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Colour components run from 0 to 1, and alpha is kept apart from r, g and b rather than
// multiplied in. Leaving out the fourth value gives an opaque colour.
struct Rgba {
    float r, g, b, a = 1.0f;
};
// Unpacks 0xRRGGBB; alpha is never part of the number and comes in as the second argument. For
// example 0xF2C14E gives 242/255, 193/255 and 78/255, about 0.95, 0.76 and 0.31.
Rgba Hex(std::uint32_t v, float a = 1.0f) {
    return {float((v >> 16) & 255) / 255.0f, float((v >> 8) & 255) / 255.0f, float(v & 255) / 255.0f, a};
}
// Linear blend of all four components, alpha included: t = 0 gives x, t = 1 gives y. t is not
// clamped, so callers keep it within 0..1.
Rgba Mix(Rgba x, Rgba y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// A picture in straight (non-premultiplied) RGBA floats, y down.
class Canvas {
public:
    // Starts fully transparent, so whatever no shape covers, such as the outside of rounded
    // corners, stays transparent in the saved PNG.
    Canvas(int w, int h) : w_(w), h_(h), px_(std::size_t(w) * std::size_t(h), Rgba{0, 0, 0, 0}) {}
    int width() const { return w_; }
    int height() const { return h_; }
    // No bounds check: the caller must keep x and y inside the picture. Blend checks first; the
    // loops that write directly run over the exact size.
    Rgba& at(int x, int y) { return px_[std::size_t(y) * std::size_t(w_) + std::size_t(x)]; }

    // Blends a colour over a pixel with the given coverage.
    void Blend(int x, int y, Rgba c, float coverage) {
        // Clipping here lets shapes and stamped text hang over the border without each caller
        // testing for it.
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
        if (a <= 0) return;
        Rgba& d = at(x, y);
        // Source-over blending for straight alpha. The weighted colours are divided by the
        // resulting alpha, otherwise edges over transparent pixels would darken: white at coverage
        // 0.5 over an empty pixel gives alpha 0.5 and colour 1 * 0.5 / 0.5 = 1, still white. Over
        // an opaque black pixel the same white gives alpha 1 and grey 0.5.
        const float outA = a + d.a * (1 - a);
        if (outA <= 0) return;
        d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
        d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
        d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
        d.a = outA;
    }
    // Fills where `sdf` (a signed distance in pixels, negative inside) says, colour by position.
    void Shape(const std::function<float(float, float)>& sdf, const std::function<Rgba(float, float)>& colour) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                // Distances are measured from the pixel's centre, so pixel 0 is sampled at 0.5.
                const float px = float(x) + 0.5f, py = float(y) + 0.5f;
                const float d = sdf(px, py);
                // Turns distance into an edge one pixel wide: d = -0.5 or less is full coverage, d
                // = 0 is half, d = 0.5 or more is none. This only gives an even edge if the
                // function passed in returns true pixel distances near its border.
                const float cov = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (cov > 0) Blend(x, y, colour(px, py), cov);
            }
    }
    void Shape(const std::function<float(float, float)>& sdf, Rgba c) {
        Shape(sdf, [c](float, float) { return c; });
    }
    // Blends an SDL surface (ARGB from the font) tinted by `c`, its top-left at (x, y); `flip`
    // turns it half a turn.
    void Stamp(SDL_Surface* s, int x, int y, Rgba c, bool flip = false) {
        if (!s) return;
        // Converting first guarantees 32-bit pixels with alpha in the top byte, which the loop
        // below relies on. The copy is freed here; the surface passed in still belongs to the
        // caller.
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!conv) return;
        SDL_LockSurface(conv);
        for (int sy = 0; sy < conv->h; ++sy)
            for (int sx = 0; sx < conv->w; ++sx) {
                const auto* row = static_cast<const std::uint32_t*>(conv->pixels) + std::size_t(sy) * std::size_t(conv->pitch / 4);
                // Only the alpha of the glyph is used, as coverage; its own colour is ignored and
                // `c` supplies the tint.
                const float a = float((row[sx] >> 24) & 255) / 255.0f;
                // Mirroring both axes is a half turn within the same box. With x = 100 and width
                // 10, source column 0 lands on 109 and column 9 on 100.
                const int tx = flip ? x + conv->w - 1 - sx : x + sx;
                const int ty = flip ? y + conv->h - 1 - sy : y + sy;
                Blend(tx, ty, c, a);
            }
        SDL_UnlockSurface(conv);
        SDL_FreeSurface(conv);
    }
    bool SavePng(const fs::path& file) const {
        // The format is named by packed 32-bit value; on a little-endian machine its bytes lie in
        // memory as R, G, B, A, the order in which the loop writes them.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ABGR8888);
        if (!s) return false;
        SDL_LockSurface(s);
        for (int y = 0; y < h_; ++y) {
            auto* row = static_cast<std::uint8_t*>(s->pixels) + std::size_t(y) * std::size_t(s->pitch);
            for (int x = 0; x < w_; ++x) {
                const Rgba& p = px_[std::size_t(y) * std::size_t(w_) + std::size_t(x)];
                // Clamps before scaling so that no value wraps in the byte, and rounds to nearest:
                // 0.5 becomes 127.5 and then 128.
                auto b = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
                row[x * 4 + 0] = b(p.r);
                row[x * 4 + 1] = b(p.g);
                row[x * 4 + 2] = b(p.b);
                row[x * 4 + 3] = b(p.a);
            }
        }
        SDL_UnlockSurface(s);
        fs::create_directories(file.parent_path());
        const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
        SDL_FreeSurface(s);
        return ok;
    }

private:
    int w_, h_;
    std::vector<Rgba> px_;
};

// Signed distance to a rounded rectangle, worked out in one quadrant by symmetry: q is the offset
// from the inner rectangle shrunk by r. Outside it the length of q counts, inside it the nearer
// side, and subtracting r grows the shape back with round corners. For a 100 by 60 rectangle with
// r = 10, the centre gives q = (-40, -20), so -20 - 10 = -30, and the sharp corner gives q = (10,
// 10), so 14.1 - 10 = 4.1, outside.
float RoundRect(float px, float py, float x, float y, float w, float h, float r) {
    const float cx = x + w / 2, cy = y + h / 2;
    const float qx = std::fabs(px - cx) - (w / 2 - r), qy = std::fabs(py - cy) - (h / 2 - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}
float CircleD(float px, float py, float cx, float cy, float r) { return std::hypot(px - cx, py - cy) - r; }

// Opens the font file once per size and keeps each handle until destruction. The object must be
// destroyed before TTF_Quit, because its destructor still calls into the font library.
class Fonts {
public:
    explicit Fonts(std::string file) : file_(std::move(file)) {}
    ~Fonts() {
        for (auto& [size, f] : open_) TTF_CloseFont(f);
    }
    // Returns null when the size cannot be opened. A failure is not remembered, so the next call
    // tries again. The handle stays owned by this object.
    TTF_Font* At(int size) {
        for (auto& [s, f] : open_)
            if (s == size) return f;
        TTF_Font* f = TTF_OpenFont(file_.c_str(), size);
        if (f) open_.emplace_back(size, f);
        return f;
    }
    SDL_Surface* Render(const std::string& text, int size, bool bold = false) {
        TTF_Font* f = At(size);
        if (!f) return nullptr;
        // The style is set on every call because bold and normal text of one size share the same
        // handle; otherwise the previous call's style would carry over.
        TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        // Rendered in white, since Stamp takes only the alpha. The caller frees the surface.
        return TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    }
    // Draws text centred at (cx, cy).
    void Centred(Canvas& c, const std::string& text, int size, float cx, float cy, Rgba colour, bool bold = false,
                 bool flip = false) {
        SDL_Surface* s = Render(text, size, bold);
        if (!s) return;
        // Turns the centre into a whole-pixel top-left corner: a text 31 wide centred at 34 starts
        // at 18.5, rounded to 19. The flip turns the text inside this same box, so the centre
        // holds either way.
        c.Stamp(s, int(std::lround(cx - float(s->w) / 2)), int(std::lround(cy - float(s->h) / 2)), colour, flip);
        SDL_FreeSurface(s);
    }

private:
    std::string file_;
    std::vector<std::pair<int, TTF_Font*>> open_;
};

// Counts pictures and sounds that could not be written. The run carries on after a failure, and
// main turns a non-zero count into exit code 1.
int g_failures = 0;
void Save(const Canvas& c, const fs::path& assets, const std::string& resourcePath, const std::string& name) {
    const fs::path base = assets / "Resources" / resourcePath;
    // The picture goes first, and a failure returns before the description is written, so this run
    // adds no description for a picture it could not save.
    if (!c.SavePng(base.string() + ".png")) {
        std::fprintf(stderr, "gin_make_art: could not write %s.png\n", base.string().c_str());
        ++g_failures;
        return;
    }
    std::ofstream(base.string() + ".sprite.json") << "{\"name\": \"" << name << "\", \"width\": " << c.width()
                                                  << ", \"height\": " << c.height() << ", \"pivot\": [0.5, 0.5]}\n";
}

// ---------------------------------------------------------------- cards

constexpr int kCardW = 190, kCardH = 271;
// The suit number indexes both this list and kSuitGlyphs, and DrawFace takes 1 and 2 as the red
// suits, so the order must change in all three places together.
const char* const kSuitNames[] = {"clubs", "diamonds", "hearts", "spades"};
const char* const kSuitGlyphs[] = {"\u2663", "\u2666", "\u2665", "\u2660"};
const char* const kValueNames[] = {"Ace", "Two", "Three", "Four", "Five", "Six", "Seven",
                                   "Eight", "Nine", "Ten", "Jack", "Queen", "King"};
const char* const kRankTexts[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

struct FrontTheme {
    Rgba face, edge, red, black, courtA, courtB;
};
// Indexed by the theme number that also names the output folder, so reordering the entries moves
// the artwork between folders. main draws exactly three themes.
const FrontTheme kFronts[] = {
    {Hex(0xFFFFFF), Hex(0x9AA3AD), Hex(0xD0202E), Hex(0x17181C), Hex(0xF4D35E), Hex(0x3C6E9E)},  // classic
    {Hex(0xFBF4E2), Hex(0xB08D57), Hex(0xB3122B), Hex(0x2A2118), Hex(0xE8B04A), Hex(0x7A2E3B)},  // ivory
    {Hex(0xEEF5FF), Hex(0x5D7FA8), Hex(0xE0313D), Hex(0x0F2340), Hex(0x9BD1F0), Hex(0x1E4E8C)},  // frost
};

// Expects suit 0..3 and rank 1..13; neither is checked before indexing the tables. Later shapes
// cover earlier ones: the edge colour fills the whole card and the face is laid 2 pixels inside
// it, which leaves the edge as a thin border.
void DrawFace(Fonts& fonts, Canvas& c, const FrontTheme& t, int suit, int rank) {
    const float W = float(c.width()), H = float(c.height());
    c.Shape([&](float x, float y) { return RoundRect(x, y, 0.5f, 0.5f, W - 1, H - 1, 14); }, t.edge);
    c.Shape([&](float x, float y) { return RoundRect(x, y, 2.5f, 2.5f, W - 5, H - 5, 12); }, t.face);
    const Rgba ink = (suit == 1 || suit == 2) ? t.red : t.black;
    // Corner index, large enough to read when the cards overlap in a hand: rank over suit.
    const bool ten = rank == 10;
    // "10" is the one rank with two characters, so it is set smaller to fit the corner.
    const int rankSize = ten ? 46 : 54;
    fonts.Centred(c, kRankTexts[rank - 1], rankSize, 34, 36, ink, true);
    fonts.Centred(c, kSuitGlyphs[suit], 40, 34, 84, ink);
    // The second index is the first one turned about the card's centre: (34, 36) becomes (W - 34,
    // H - 36), which is (156, 235) on a 190 by 271 card, with the glyphs flipped to match.
    fonts.Centred(c, kRankTexts[rank - 1], rankSize, W - 34, H - 36, ink, true, true);
    fonts.Centred(c, kSuitGlyphs[suit], 40, W - 34, H - 84, ink, false, true);
    if (rank > 10) {
        // Court cards: a framed panel with the letter and the suit.
        c.Shape([&](float x, float y) { return RoundRect(x, y, 60, 58, W - 120, H - 116, 10); }, t.courtA);
        // Lies 6 pixels inside the panel above, so only a frame of that width keeps the courtA
        // colour.
        c.Shape([&](float x, float y) { return RoundRect(x, y, 66, 64, W - 132, H - 128, 7); }, t.face);
        fonts.Centred(c, kRankTexts[rank - 1], 70, W / 2, H / 2 - 24, t.courtB, true);
        fonts.Centred(c, kSuitGlyphs[suit], 56, W / 2, H / 2 + 40, ink);
    } else {
        fonts.Centred(c, kSuitGlyphs[suit], rank == 1 ? 130 : 96, W / 2, H / 2, ink);
    }
}

struct BackTheme {
    Rgba base, pattern, frame;
    int kind;  // 0 stripes, 1 checks, 2 lattice, 3 dots
};
const BackTheme kBacks[] = {
    {Hex(0x1F4E9C), Hex(0x3B74D1), Hex(0xFFFFFF), 0},
    {Hex(0xA3192A), Hex(0xD23B4C), Hex(0xFFFFFF), 1},
    {Hex(0x1C6B45), Hex(0x2E9963), Hex(0xF6E7B0), 2},
    {Hex(0x3E2A6E), Hex(0x7657B8), Hex(0xF0E6FF), 3},
};

// Fills the card with the frame colour, then lays the patterned area 9.5 pixels further in, so the
// border is simply what stays uncovered. The pattern is chosen per pixel, so its own edges are
// hard, while the outline of the area is smooth.
void DrawBack(Canvas& c, const BackTheme& t) {
    const float W = float(c.width()), H = float(c.height());
    c.Shape([&](float x, float y) { return RoundRect(x, y, 0.5f, 0.5f, W - 1, H - 1, 14); }, t.frame);
    auto inner = [&](float x, float y) { return RoundRect(x, y, 10, 10, W - 20, H - 20, 8); };
    c.Shape(inner, [&](float x, float y) {
        bool on = false;
        switch (t.kind) {
            // Diagonal stripes: x + y is constant along a diagonal, and 7 of every 18 steps take
            // the pattern colour.
            case 0: on = std::fmod(x + y, 18.0f) < 7.0f; break;
            case 1: on = (int(x / 16) + int(y / 16)) % 2 == 0; break;
            // Two sets of diagonal lines crossing. fmod keeps the sign of its first operand, and x
            // - y falls to about -260 on the card, so 480 is added to keep it positive; being 20 *
            // 24, it does not shift the pattern.
            case 2: on = std::fabs(std::fmod(x + y, 24.0f) - 12) < 2.5f || std::fabs(std::fmod(x - y + 480, 24.0f) - 12) < 2.5f; break;
            default: on = std::hypot(std::fmod(x, 20.0f) - 10, std::fmod(y, 20.0f) - 10) < 5; break;
        }
        return on ? t.pattern : t.base;
    });
    c.Shape([&](float x, float y) { return std::fabs(RoundRect(x, y, 18, 18, W - 36, H - 36, 6)) - 1.5f; }, t.frame);
}

// ---------------------------------------------------------------- table, people, controls, effects

void DrawBackground(Canvas& c, Rgba top, Rgba bottom) {
    const float W = float(c.width()), H = float(c.height());
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const float t = float(y) / H;
            const float dx = (float(x) - W / 2) / W, dy = (float(y) - H / 2) / H;
            // Darkens towards the corners: at a corner dx and dy are about 0.5, so this is 1 - 0.5
            // * 0.9 = 0.55, and the mix below keeps 0.55 + 0.45 * 0.55, about 80% of the colour.
            // The centre keeps all of it.
            const float vignette = std::clamp(1.0f - (dx * dx + dy * dy) * 0.9f, 0.0f, 1.0f);
            Rgba p = Mix(top, bottom, t);
            p = Mix(Rgba{0, 0, 0, 1}, p, 0.55f + 0.45f * vignette);
            c.at(x, y) = p;
        }
}

// Composes a portrait from the id alone, so an id gives the same face on every run. The parts are
// painted back to front: ring, backdrop, shoulders, head, hair, eyes, mouth. Sizes are fractions
// of the width, and the canvas is expected to be square.
void DrawAvatar(Canvas& c, int id) {
    const float S = float(c.width());
    const Rgba ring[] = {Hex(0xF2C14E), Hex(0x5FAD56), Hex(0x4D9DE0), Hex(0xE15554), Hex(0x7768AE), Hex(0x3BB273)};
    const Rgba skin[] = {Hex(0xF1C27D), Hex(0xE0AC69), Hex(0xC68642), Hex(0x8D5524), Hex(0xFFDBAC)};
    const Rgba hair[] = {Hex(0x2C1B10), Hex(0x6A4E23), Hex(0xD9B44A), Hex(0xA33A2C), Hex(0x5B5B5B), Hex(0x111111), Hex(0x8E5B3A)};
    const Rgba bgc = Mix(ring[id % 6], Hex(0xFFFFFF), 0.55f);
    c.Shape([&](float x, float y) { return CircleD(x, y, S / 2, S / 2, S / 2 - 1); }, ring[id % 6]);
    c.Shape([&](float x, float y) { return CircleD(x, y, S / 2, S / 2, S / 2 - 7); }, bgc);
    // The multipliers share no factor with the list lengths, so consecutive ids run through every
    // skin and hair colour, out of step with each other. Id 1 takes skin 3 and hair 5, id 2 takes
    // skin 1 and hair 3.
    const Rgba sk = skin[(id * 3) % 5], hr = hair[(id * 5) % 7];
    // The larger of two distances is the intersection of the shapes; here it keeps the shoulders
    // from spilling over the ring.
    auto clip = [&](float x, float y, float d) { return std::max(d, CircleD(x, y, S / 2, S / 2, S / 2 - 7)); };
    c.Shape([&](float x, float y) { return clip(x, y, CircleD(x, y, S / 2, S * 1.02f, S * 0.36f)); }, ring[(id + 2) % 6]);  // shoulders
    c.Shape([&](float x, float y) { return CircleD(x, y, S / 2, S * 0.44f, S * 0.22f); }, sk);                              // head
    if (id % 3 != 2)
        c.Shape([&](float x, float y) {
            // A circle slightly larger than the head, cut off below a horizontal line. The line
            // sits between 0.34 and 0.40 of the height depending on id % 4, which varies the
            // hairline.
            return std::max(CircleD(x, y, S / 2, S * 0.40f, S * 0.235f), y - S * (0.34f + 0.02f * float(id % 4)));
        }, hr);
    c.Shape([&](float x, float y) { return CircleD(x, y, S * 0.42f, S * 0.45f, S * 0.025f); }, Hex(0x222222));
    c.Shape([&](float x, float y) { return CircleD(x, y, S * 0.58f, S * 0.45f, S * 0.025f); }, Hex(0x222222));
    c.Shape([&](float x, float y) {
        // A thin ring intersected with everything below 0.52 of the height, which leaves only its
        // lower arc: a smile.
        return std::max(std::fabs(CircleD(x, y, S / 2, S * 0.47f, S * 0.1f)) - S * 0.012f, S * 0.52f - y);
    }, Hex(0x8A2E2E));
}

// The order matters: the translucent shadow is drawn first, then the body, which ends 4 pixels
// higher and so leaves a strip of shadow showing, then a faint highlight over the upper part.
void DrawButton(Canvas& c, Rgba top, Rgba bottom) {
    const float W = float(c.width()), H = float(c.height());
    c.Shape([&](float x, float y) { return RoundRect(x, y, 0.5f, 3.5f, W - 1, H - 4, H * 0.3f); }, Rgba{0, 0, 0, 0.35f});
    c.Shape([&](float x, float y) { return RoundRect(x, y, 0.5f, 0.5f, W - 1, H - 5, H * 0.3f); },
            [&](float, float y) { return Mix(top, bottom, y / H); });
    c.Shape([&](float x, float y) { return RoundRect(x, y, 8, 5, W - 16, H * 0.35f, H * 0.16f); }, Rgba{1, 1, 1, 0.18f});
}

void DrawPanel(Canvas& c, Rgba fill, Rgba border) {
    const float W = float(c.width()), H = float(c.height());
    c.Shape([&](float x, float y) { return RoundRect(x, y, 0.5f, 0.5f, W - 1, H - 1, 28); }, border);
    // The radius shrinks by the same 6 pixels as the inset, which keeps the border equally wide
    // around the corners. The border shape also lies beneath the fill, so a fill with alpha below
    // 1 shows some border colour through.
    c.Shape([&](float x, float y) { return RoundRect(x, y, 6.5f, 6.5f, W - 13, H - 13, 22); }, fill);
}

// ---------------------------------------------------------------- sounds

struct Wave {
    int rate = 22050;
    std::vector<float> s;
    // Clears as well as resizes, so one Wave can be reused for the next sound with nothing left of
    // the last.
    void Resize(float seconds) { s.assign(std::size_t(seconds * float(rate)), 0.0f); }
    float seconds() const { return float(s.size()) / float(rate); }
    // A tone from `at` seconds: frequency glides from f0 to f1, with a quick attack and an
    // exponential decay.
    void Tone(float at, float length, float f0, float f1, float gain, float decay) {
        double phase = 0;
        const int start = int(at * float(rate)), n = int(length * float(rate));
        // Whatever would run past the end of the buffer is dropped, so Resize must come first and
        // be long enough for the whole sound.
        for (int i = 0; i < n && start + i < int(s.size()); ++i) {
            const float t = float(i) / float(rate);
            const float f = f0 + (f1 - f0) * (float(i) / float(n));
            // The phase is summed sample by sample, because the frequency changes along the way;
            // computing the sine from time and the current frequency would bend the glide to the
            // wrong pitch.
            phase += 2.0 * M_PI * double(f) / double(rate);
            // The 4 ms ramp, about 88 samples, avoids a click at the start. A decay of 25 brings
            // the level down to about 37% after 0.04 seconds.
            const float env = std::min(1.0f, t / 0.004f) * std::exp(-t * decay);
            // Adds to what is already there, so tones and noise can overlap. The quieter second
            // harmonic gives the tone some body. Sums may pass 1 and are clamped only in SaveWav.
            s[std::size_t(start + i)] += gain * env * float(std::sin(phase) + 0.25 * std::sin(2 * phase));
        }
    }
    // Noise through a one-pole low-pass (cutoff 0..1), shaped like a tone.
    void Noise(float at, float length, float cutoff, float gain, float decay, std::uint32_t seed) {
        const int start = int(at * float(rate)), n = int(length * float(rate));
        float lp = 0;
        for (int i = 0; i < n && start + i < int(s.size()); ++i) {
            // A linear congruential generator that relies on unsigned wrap-around. The seed comes
            // from the caller, so the noise is identical on every run.
            seed = seed * 1664525u + 1013904223u;
            // Uses the upper 24 bits, as the low bits of such a generator repeat quickly and 24
            // bits fit a float exactly. The result lies from -1 up to just below 1.
            const float white = float(seed >> 8) / float(1u << 24) * 2.0f - 1.0f;
            // Moves part of the way to each new sample: a cutoff of 1 passes the noise unchanged,
            // smaller values make it duller and quieter.
            lp += cutoff * (white - lp);
            const float t = float(i) / float(rate);
            const float env = std::min(1.0f, t / 0.003f) * std::exp(-t * decay);
            s[std::size_t(start + i)] += gain * env * lp;
        }
    }
    bool SaveWav(const fs::path& file) const {
        fs::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        // Writes the number in the machine's own byte order, which is what WAV expects when that
        // is little-endian.
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        const std::uint32_t bytes = std::uint32_t(s.size() * 2);
        out.write("RIFF", 4);
        // The size of everything after this field: 4 bytes for "WAVE", 24 for the format chunk, 8
        // for the data chunk's header, then the samples.
        u32(36 + bytes);
        out.write("WAVEfmt ", 8);
        // The format chunk in its fixed order: 16 bytes long, PCM, one channel, sample rate, bytes
        // per second, bytes per sample frame, bits per sample. The rate is doubled because each
        // mono sample takes two bytes.
        u32(16);
        u16(1);
        u16(1);
        u32(std::uint32_t(rate));
        u32(std::uint32_t(rate) * 2);
        u16(2);
        u16(16);
        out.write("data", 4);
        u32(bytes);
        // Loud sums are clamped to full scale, and 32000 stays inside the 16-bit range, so the
        // cast cannot wrap.
        for (float v : s) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32000.0f))));
        return bool(out);
    }
};

void SaveSound(const Wave& w, const fs::path& assets, const std::string& name) {
    const fs::path base = assets / "Resources" / "Sounds" / name;
    if (!w.SaveWav(base.string() + ".wav")) {
        std::fprintf(stderr, "gin_make_art: could not write %s.wav\n", base.string().c_str());
        ++g_failures;
        return;
    }
    char length[32];
    // The length comes from the number of samples actually held, so the description agrees with
    // the WAV file.
    std::snprintf(length, sizeof length, "%.3f", double(w.seconds()));
    std::ofstream(base.string() + ".clip.json") << "{\"name\": \"" << name << "\", \"length\": " << length << "}\n";
}

// Builds each sound in the same Wave in three steps: Resize, add tones and noise, save. Forgetting
// the Resize would mix the previous sound into the next.
void MakeSounds(const fs::path& assets) {
    Wave w;
    w.Resize(0.18f);  // a card slides off the stock
    w.Noise(0, 0.18f, 0.35f, 0.8f, 22, 1);
    w.Tone(0, 0.05f, 900, 600, 0.15f, 60);
    SaveSound(w, assets, "card-deal");
    w.Resize(0.16f);  // a card is taken
    w.Noise(0, 0.16f, 0.25f, 0.7f, 28, 2);
    w.Tone(0.01f, 0.06f, 520, 380, 0.3f, 50);
    SaveSound(w, assets, "card-take");
    w.Resize(0.22f);  // a card lands on the discard pile
    w.Noise(0, 0.12f, 0.15f, 0.9f, 35, 3);
    w.Tone(0, 0.2f, 180, 110, 0.5f, 25);
    SaveSound(w, assets, "card-discard");
    w.Resize(0.2f);  // the upcard is passed
    w.Tone(0, 0.08f, 660, 660, 0.35f, 30);
    w.Tone(0.08f, 0.1f, 520, 520, 0.35f, 30);
    SaveSound(w, assets, "card-pass");
    w.Resize(0.3f);  // a move that is not allowed
    w.Tone(0, 0.28f, 150, 140, 0.45f, 8);
    // Stays 7 Hz above the first tone all the way down (157 to 147 against 150 to 140), so the two
    // beat about seven times a second and sound rough.
    w.Tone(0, 0.28f, 157, 147, 0.35f, 8);
    SaveSound(w, assets, "card-wrong");
    w.Resize(0.45f);  // two knocks on the table
    for (float at : {0.0f, 0.2f}) {
        w.Tone(at, 0.2f, 140, 90, 0.8f, 30);
        w.Noise(at, 0.05f, 0.3f, 0.5f, 60, 4);
    }
    SaveSound(w, assets, "knock");
    w.Resize(1.1f);  // a rising major arpeggio
    const float up[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    // Notes start 0.12 seconds apart but last 0.7, so they ring together as a chord; the last one
    // ends at 1.06, inside the 1.1 second buffer.
    for (int i = 0; i < 4; ++i) w.Tone(0.12f * float(i), 0.7f, up[i], up[i], 0.3f, 4);
    SaveSound(w, assets, "win");
    w.Resize(1.1f);  // a falling minor line
    const float down[] = {392.0f, 311.13f, 261.63f, 196.0f};
    // The last note would end at 1.14 seconds, so Tone cuts it at the buffer's 1.1, by when it has
    // faded to about 6% of its peak.
    for (int i = 0; i < 4; ++i) w.Tone(0.18f * float(i), 0.6f, down[i], down[i] * 0.98f, 0.3f, 5);
    SaveSound(w, assets, "lose");
    w.Resize(0.07f);  // a button
    w.Tone(0, 0.07f, 1200, 900, 0.45f, 70);
    SaveSound(w, assets, "button-click");
}

}  // namespace

// Exit codes: 2 for wrong arguments, 1 when a library or the font cannot start or some output
// could not be written, 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gin_make_art <assets folder> <font file>\n");
        return 2;
    }
    const fs::path assets = argv[1];
    // No SDL subsystem is requested, since drawing happens in memory; the tool opens no window or
    // audio device.
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "gin_make_art: SDL could not start: %s\n", SDL_GetError());
        return 1;
    }
    {
    Fonts fonts(argv[2]);
    // Tries one size up front, because Centred silently draws nothing without a font and the cards
    // would come out without ranks and suits.
    if (!fonts.At(40)) {
        std::fprintf(stderr, "gin_make_art: the font %s could not be opened\n", argv[2]);
        return 1;
    }

    for (int theme = 0; theme < 3; ++theme)
        for (int suit = 0; suit < 4; ++suit)
            for (int rank = 1; rank <= 13; ++rank) {
                Canvas c(kCardW, kCardH);
                DrawFace(fonts, c, kFronts[theme], suit, rank);
                // The picture's name repeats its folder: theme 0, suit 2, rank 1 gives
                // GinRummy/Cards/0/hearts/hearts_Ace.
                const std::string s = kSuitNames[suit], name = s + "_" + kValueNames[rank - 1];
                Save(c, assets, "GinRummy/Cards/" + std::to_string(theme) + "/" + s + "/" + name, name);
            }
    for (int theme = 0; theme < 4; ++theme) {
        Canvas c(kCardW, kCardH);
        DrawBack(c, kBacks[theme]);
        Save(c, assets, "GinRummy/Cards/ThemesIcon/card_back/" + std::to_string(theme) + "/back", "back");
    }
    const std::pair<Rgba, Rgba> felts[] = {{Hex(0x2F8F4E), Hex(0x145C2E)}, {Hex(0x2D6FA8), Hex(0x123E66)},
                                           {Hex(0xA33B3B), Hex(0x5E1A1F)}, {Hex(0x6B4E9B), Hex(0x2E1F4F)}};
    for (int theme = 0; theme < 4; ++theme) {
        Canvas c(1080, 1920);
        DrawBackground(c, felts[theme].first, felts[theme].second);
        Save(c, assets, "GinRummy/Bg/bg_" + std::to_string(theme), "bg_" + std::to_string(theme));
    }
    // Head portraits by avatar id: 0 is the player's before one is chosen, 1-20 the head table's.
    for (int id = 0; id <= 20; ++id) {
        Canvas c(160, 160);
        DrawAvatar(c, id);
        Save(c, assets, "Heads/head" + std::to_string(id), "head" + std::to_string(id));
    }
    const struct {
        const char* name;
        std::uint32_t top, bottom;
    } buttons[] = {{"button_green", 0x5BCB5F, 0x2E8B36}, {"button_blue", 0x5AA9F0, 0x2563B8},
                   {"button_red", 0xF06A5A, 0xB8342A}, {"button_yellow", 0xFFD35A, 0xE09A1E},
                   {"button_grey", 0xBFC5CC, 0x7D858F}};
    for (const auto& b : buttons) {
        Canvas c(320, 120);
        DrawButton(c, Hex(b.top), Hex(b.bottom));
        Save(c, assets, std::string("UI/Common/") + b.name, b.name);
    }
    {
        Canvas light(640, 480), dark(640, 480);
        DrawPanel(light, Hex(0xFDF8EC), Hex(0xC9A35B));
        DrawPanel(dark, Hex(0x1E2A38, 0.92f), Hex(0x5E7A99));
        Save(light, assets, "UI/Common/panel", "panel");
        Save(dark, assets, "UI/Common/panel_dark", "panel_dark");
    }
    {
        // A round badge: the notice dots on buttons and the points balls of the round panel.
        Canvas badge(64, 64);
        badge.Shape([&](float x, float y) { return CircleD(x, y, 32, 32, 31); }, Rgba{1, 1, 1, 1});
        // Covers all but the outer 4 pixels of the white disc, which remain as a rim.
        badge.Shape([&](float x, float y) { return CircleD(x, y, 32, 32, 27); },
                    [&](float, float y) { return Mix(Hex(0xF06A5A), Hex(0xB8342A), y / 64); });
        Save(badge, assets, "UI/Common/badge", "badge");
        // The tutorial's pointer: a touch mark, a white ring around a soft centre.
        Canvas pointer(100, 100);
        pointer.Shape([&](float x, float y) { return std::fabs(CircleD(x, y, 50, 50, 40)) - 6; }, Rgba{1, 1, 1, 0.95f});
        // Both rings are centred on radius 40, the white one 12 pixels wide and this one 4, so the
        // blue line keeps 4 pixels of white on each side.
        pointer.Shape([&](float x, float y) { return std::fabs(CircleD(x, y, 50, 50, 40)) - 2; }, Hex(0x2563B8));
        pointer.Shape([&](float x, float y) { return CircleD(x, y, 50, 50, 22); }, Rgba{1, 1, 1, 0.6f});
        Save(pointer, assets, "UI/Common/pointer", "pointer");
    }
    // The meld circles of the three meld colours, and the effects' sprites.
    const Rgba meld[] = {Hex(0x3FA9F5), Hex(0x6DD36B), Hex(0xF5A53F)};
    for (int i = 0; i < 3; ++i) {
        Canvas c(40, 40);
        c.Shape([&](float x, float y) { return CircleD(x, y, 20, 20, 19); }, meld[i]);
        c.Shape([&](float x, float y) { return std::fabs(CircleD(x, y, 20, 20, 15)) - 1.2f; }, Rgba{1, 1, 1, 0.9f});
        Save(c, assets, "GinRummy/Yuan/Yuan_" + std::to_string(i), "Yuan_" + std::to_string(i));
    }
    {
        Canvas glow(128, 128), star(96, 96), ring(207, 279), spark(32, 32);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                // Pixel indices are used without the half-pixel offset, so the centre of the 128
                // pixels is 63.5. Squaring the falloff below makes the glow fade out softly
                // towards the rim.
                const float d = std::hypot(float(x) - 63.5f, float(y) - 63.5f) / 64.0f;
                glow.at(x, y) = {1, 0.95f, 0.7f, std::clamp(1 - d, 0.0f, 1.0f) * std::clamp(1 - d, 0.0f, 1.0f)};
            }
        star.Shape([&](float x, float y) {
            const float dx = x - 48, dy = y - 50, a = std::atan2(dy, dx), r = std::hypot(dx, dy);
            // The outline's radius swings between 22 and 42. The absolute cosine of 2.5 times the
            // angle repeats every 72 degrees, which makes five points, and the quarter-pi shift
            // turns one of them straight up: at -90 degrees the cosine's argument is -180 degrees.
            const float edge = 22 + 20 * std::pow(std::fabs(std::cos(2.5f * a + float(M_PI) / 4)), 3.0f);
            return r - edge;
        }, Hex(0xFFD24A));
        ring.Shape([&](float x, float y) { return std::fabs(RoundRect(x, y, 3, 3, 201, 273, 16)) - 3; }, Hex(0xFFE066));
        spark.Shape([&](float x, float y) {
            // The smaller of two distances is their union: a 4 by 28 upright bar and a 28 by 4
            // level bar, forming a plus sign.
            return std::min(std::max(std::fabs(x - 16) - 2, std::fabs(y - 16) - 14), std::max(std::fabs(x - 16) - 14, std::fabs(y - 16) - 2));
        }, Rgba{1, 1, 1, 1});
        Save(glow, assets, "GinRummy/Effects/glow", "glow");
        Save(star, assets, "GinRummy/Effects/star", "star");
        Save(ring, assets, "GinRummy/Effects/card_ring", "card_ring");
        Save(spark, assets, "GinRummy/Effects/spark", "spark");
    }
    MakeSounds(assets);
    }  // the fonts close before the font library stops

    TTF_Quit();
    SDL_Quit();
    // Checked only after everything has been attempted, so one run reports every picture and sound
    // whose file could not be written.
    if (g_failures) return 1;
    std::printf("gin_make_art: art and sounds written under %s\n", assets.string().c_str());
    return 0;
}
