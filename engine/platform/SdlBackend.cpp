/*
 * Runs the engine on SDL2: device events become engine input, the draw list becomes window pixels,
 * and audio sources play through SDL_mixer. Impl holds the shared state, much of it caches of
 * textures, fonts, text lines and turned pictures that fill on first use. Present lets the mixer
 * follow its sources, then Draw plans the items, drops covered pictures and paints the rest in
 * list order as text, quads or triangles. Drawing needs a successful Open; Close releases the
 * caches before the renderer and window they depend on.
 */
#include "engine/platform/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Application.h"
#include "engine/base/PlatformLog.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/media/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"

namespace engine {

namespace {

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(const Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// The three range cases rely on KeyCode numbering its letters, digits and function keys in
// unbroken runs: SDLK_c becomes A + 2. A key without a counterpart gives None, which Handle drops.
KeyCode KeyOf(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        default: return KeyCode::None;
    }
}

// Plays what the audio sources start. A channel remembers its source weakly: each frame it
// follows the source's volume and mute and stops once the source is gone or disabled.
class Mixer final : public IAudioSink {
public:
    // Failure is not fatal, it leaves the game silent. When the mixer does not open, the audio
    // subsystem is shut down right here, because Close does nothing while open_ is false.
    bool Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            PlatformLog::Warning(std::string("SDL2: no audio device, the game is silent (") + SDL_GetError() + ")");
            return false;
        }
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            PlatformLog::Warning(std::string("SDL2: the mixer did not open, the game is silent (") + Mix_GetError() + ")");
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        // Mix_AllocateChannels returns how many channels it really made, so channels_ has one slot
        // for each and a channel number doubles as an index.
        channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(32)));
        open_ = true;
        return true;
    }
    void Close() {
        if (!open_) return;
        // Channels are halted before their chunks are freed, because a playing channel reads from
        // its chunk.
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        chunks_.clear();
        channels_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open_ = false;
    }
    bool isOpen() const { return open_; }

    // A main sound first ends the source's previous main sound, even if the new clip then turns
    // out to have no file. One-shots overlap with it and with each other.
    void Play(AudioSource& source, const AudioClip& clip, float volumeScale, bool oneShot) override {
        if (!open_) return;
        if (!oneShot) HaltMain(source);
        Mix_Chunk* chunk = ChunkOf(clip);
        if (!chunk) return;
        // Channel -1 asks for any free channel. A loop count of -1 repeats without end and 0 plays
        // once; a one-shot ignores the source's loop flag.
        const int ch = Mix_PlayChannel(-1, chunk, !oneShot && source.loop ? -1 : 0);
        if (ch < 0 || static_cast<std::size_t>(ch) >= channels_.size()) return;  // every channel busy
        channels_[static_cast<std::size_t>(ch)] = {Ref<AudioSource>(&source), oneShot, volumeScale, true};
        // A mixer channel keeps the volume of the sound it played before, so it is set for each
        // new one.
        Mix_Volume(ch, VolumeOf(source, volumeScale));
    }
    // Ends the source's one-shots as well as its main sound. Clearing the slot keeps Update from
    // treating the channel as still in use by this source.
    void Stop(AudioSource& source) override {
        ForChannelsOf(source, [this](int ch) {
            Mix_HaltChannel(ch);
            channels_[static_cast<std::size_t>(ch)] = {};
        });
    }
    void SetPaused(AudioSource& source, bool paused) override {
        ForChannelsOf(source, [paused](int ch) { paused ? Mix_Pause(ch) : Mix_Resume(ch); });
    }
    // Follows the sources; once a frame.
    void Update() {
        if (!open_) return;
        for (std::size_t i = 0; i < channels_.size(); ++i) {
            Channel& c = channels_[i];
            if (!c.used) continue;
            const int ch = static_cast<int>(i);
            AudioSource* s = c.source.get();
            // A sound that has run out frees its slot. A paused channel still counts as playing
            // for SDL_mixer, so its slot survives the pause.
            if (!Mix_Playing(ch)) c = {};
            else if (!s || !s->isActiveAndEnabled()) {
                Mix_HaltChannel(ch);
                c = {};
            } else {
                Mix_Volume(ch, VolumeOf(*s, c.scale));
            }
        }
    }
    // Minimised: everything waits.
    void PauseAll(bool paused) {
        if (open_) paused ? Mix_Pause(-1) : Mix_Resume(-1);
    }

private:
    // Links a mixer channel to the source it plays for. scale keeps the volumeScale given to Play,
    // so Update can work out the loudness again whenever the source's own volume changes. A slot
    // with used false is skipped by the searches.
    struct Channel {
        Ref<AudioSource> source;
        bool oneShot = false;
        float scale = 1.0f;
        bool used = false;
    };
    // The product is clamped, not its factors: volume 0.5 with scale 3 plays at the full 128, and
    // volume 0.8 with scale 0.5 gives 0.4 * 128 = 51.
    static int VolumeOf(const AudioSource& s, float scale) {
        if (s.mute) return 0;
        return static_cast<int>(std::lround(std::clamp(s.volume * scale, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }
    // f may clear the slot it is called for, but must not resize channels_ while the loop runs.
    template <class F>
    void ForChannelsOf(const AudioSource& source, F f) {
        for (std::size_t i = 0; i < channels_.size(); ++i)
            if (channels_[i].used && channels_[i].source.get() == &source) f(static_cast<int>(i));
    }
    void HaltMain(const AudioSource& source) {
        for (std::size_t i = 0; i < channels_.size(); ++i)
            if (channels_[i].used && !channels_[i].oneShot && channels_[i].source.get() == &source) {
                Mix_HaltChannel(static_cast<int>(i));
                channels_[i] = {};
            }
    }
    // Loads a clip's WAV on first use and keeps it until Close; the map owns the chunk. The clip's
    // name stands in for an empty path. A key containing ".." is refused because it could lead out
    // of the resource folder.
    Mix_Chunk* ChunkOf(const AudioClip& clip) {
        const std::string key = clip.path.empty() ? clip.name : clip.path;
        if (key.empty() || key.find("..") != std::string::npos) return nullptr;
        auto it = chunks_.find(key);
        if (it != chunks_.end()) return it->second;
        const std::string file = Resources::RootFolder() + "/" + key + ".wav";
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) PlatformLog::Warning("SDL2: no sound for \"" + key + "\" (" + file + ")");
        chunks_[key] = chunk;  // a missing file is looked for once
        return chunk;
    }

    bool open_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::vector<Channel> channels_;
};

}  // namespace

// Everything the backend owns. The three Started flags record which libraries really came up, so
// that Close can undo an Open that failed halfway.
struct SdlBackend::Impl {
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool videoStarted = false;
    bool ttfStarted = false;
    bool imgStarted = false;
    bool minimised = false;
    Mixer mixer;
    // The performance counter at Open, which is the zero point of Now.
    std::uint64_t startTicks = 0;

    std::unordered_map<std::string, SDL_Texture*> textures;  // by resource path; null: missing
    std::map<int, TTF_Font*> fonts;                          // by pixel size; null: unusable
    // Colour is not part of the key: lines are rendered in white and tinted when drawn, so one
    // texture serves every colour of the same line and size.
    struct TextKey {
        int size;
        std::string line;
        bool operator==(const TextKey& o) const { return size == o.size && line == o.line; }
    };
    struct TextKeyHash {
        std::size_t operator()(const TextKey& k) const { return std::hash<std::string>()(k.line) ^ (std::size_t(k.size) * 0x9e3779b97f4a7c15ull); }
    };
    // A null texture records a line that could not be rendered, so it is not tried again each
    // frame.
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    std::unordered_map<TextKey, TextTexture, TextKeyHash> texts;

    // Pointer state: the mouse is finger 0; touches take the lowest free finger number.
    bool mouseDown = false;
    // Maps SDL's finger ids to the small numbers the input queue gets; an entry lives from finger
    // down to finger up.
    std::map<SDL_FingerID, int> fingers;

    // Members rather than locals so that DrawMesh reuses their memory from one mesh to the next.
    std::vector<SDL_Vertex> vertices;  // scratch for geometry
    std::vector<int> indices;

    // A texture's shape: a hash of its size and alpha channel (0: unknown), so that pictures
    // with the same outline are known to cover each other exactly.
    std::unordered_map<SDL_Texture*, std::uint64_t> shapes;
    std::uint64_t ShapeOf(SDL_Texture* t) const {
        auto it = shapes.find(t);
        return it == shapes.end() ? 0 : it->second;
    }
    // Hashes the size and then each pixel's alpha, which is the top byte in ARGB8888. Colour is
    // left out, so two card faces with the same outline give the same value. Starting from the
    // size keeps a fully opaque 2x8 picture from matching a 4x4 one by its pixel run alone.
    static std::uint64_t AlphaHash(SDL_Surface* s) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!c) return 0;
        std::uint64_t h = 1469598103934665603ull ^ (std::uint64_t(c->w) << 32) ^ std::uint64_t(c->h);
        SDL_LockSurface(c);
        for (int y = 0; y < c->h; ++y) {
            // Rows are stepped by pitch, which may be larger than four bytes times the width.
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(c->pixels) + std::size_t(y) * std::size_t(c->pitch));
            for (int x = 0; x < c->w; ++x) h = (h ^ (row[x] >> 24)) * 1099511628211ull;
        }
        SDL_UnlockSurface(c);
        SDL_FreeSurface(c);
        // 0 is reserved for an unknown shape, so a real hash of 0 is moved to 1.
        return h ? h : 1;
    }

    struct Plan;
    std::vector<Plan> plans;

    // The pixels of each sprite texture, and turned copies of them: the software renderer turns
    // a picture anew on every copy, while a hand of cards keeps its angles from frame to frame.
    std::unordered_map<SDL_Texture*, SDL_Surface*> pixels;
    // Sizes are held in quarter pixels and the angle in hundredths of a degree, so tiny float
    // differences between frames still hit the cache: widths 100.0 and 100.1 both become 400.
    struct TurnedKey {
        SDL_Texture* texture;
        int x, y, w, h, width, height, angle, flip;
        bool operator==(const TurnedKey&) const = default;
    };
    struct TurnedKeyHash {
        std::size_t operator()(const TurnedKey& k) const {
            std::size_t h = std::hash<const void*>()(k.texture);
            for (int v : {k.x, k.y, k.w, k.h, k.width, k.height, k.angle, k.flip}) h = h * 1000003u ^ std::size_t(v);
            return h;
        }
    };
    // The size is that of the box around the turned picture, which is larger than the picture
    // itself, so the user has to place it by its centre.
    struct Turned {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    std::unordered_map<TurnedKey, Turned, TurnedKeyHash> turned;

    void ClearTurned() {
        for (auto& [k, t] : turned)
            if (t.texture) SDL_DestroyTexture(t.texture);
        turned.clear();
    }

    // `src` of the texture scaled to width x height, turned by `degrees` clockwise about its
    // centre (bilinear, premultiplied so that edges do not darken).
    const Turned* TurnedOf(SDL_Texture* texture, const SDL_Rect& src, float width, float height, double degrees, int flip) {
        // Turning needs readable pixels, which come from the surface TextureOf kept beside the
        // texture. Without one the result is null and DrawQuad draws nothing for the picture.
        auto found = pixels.find(texture);
        if (found == pixels.end() || !found->second) return nullptr;
        const TurnedKey key{texture, src.x, src.y, src.w, src.h, int(std::lround(width * 4)), int(std::lround(height * 4)),
                            int(std::lround(degrees * 100)), flip};
        if (auto it = turned.find(key); it != turned.end()) return &it->second;
        // Emptying the whole cache at 256 entries bounds its memory while angles are animated. It
        // also invalidates pointers returned earlier, so a result must be used before the next
        // call.
        if (turned.size() >= 256) ClearTurned();
        SDL_Surface* from = found->second;
        const double rad = degrees * M_PI / 180.0, cs = std::cos(rad), sn = std::sin(rad);
        // The box that holds the turned rectangle, plus two pixels for the smoothed edge: 100x50
        // at 30 degrees needs 86.6 + 25 = 111.6 across, giving 114, and 50 + 43.3 = 93.3 down,
        // giving 96.
        const int outW = static_cast<int>(std::ceil(std::fabs(width * cs) + std::fabs(height * sn))) + 2;
        const int outH = static_cast<int>(std::ceil(std::fabs(width * sn) + std::fabs(height * cs))) + 2;
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!out) return nullptr;
        SDL_LockSurface(from);
        SDL_LockSurface(out);
        const float sx = float(src.w) / width, sy = float(src.h) / height;
        auto texel = [&](int x, int y, float (&acc)[4], float w) {
            x = std::clamp(x, src.x, src.x + src.w - 1);
            y = std::clamp(y, src.y, src.y + src.h - 1);
            const std::uint32_t p = static_cast<const std::uint32_t*>(from->pixels)[std::size_t(y) * std::size_t(from->pitch / 4) + std::size_t(x)];
            // Colour is summed weighted by its alpha, so a transparent texel adds none. Half
            // opaque red and half transparent black sum to alpha 0.5 and red 127.5; the later
            // division restores red 255 instead of a dark fringe.
            const float a = float(p >> 24) / 255.0f * w;
            acc[0] += a;
            acc[1] += float((p >> 16) & 255) * a;
            acc[2] += float((p >> 8) & 255) * a;
            acc[3] += float(p & 255) * a;
        };
        for (int oy = 0; oy < outH; ++oy) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) + std::size_t(oy) * std::size_t(out->pitch));
            for (int ox = 0; ox < outW; ++ox) {
                // Works backwards from each output pixel's centre to the source, which leaves no
                // holes. With y pointing down and 90 degrees, a point 10 below the centre gives lx
                // = 10, so the picture's right side ends up at the bottom: a clockwise turn.
                const double dx = ox + 0.5 - outW * 0.5, dy = oy + 0.5 - outH * 0.5;
                double lx = dx * cs + dy * sn, ly = -dx * sn + dy * cs;  // in the picture's own frame
                if (flip & SDL_FLIP_HORIZONTAL) lx = -lx;
                if (flip & SDL_FLIP_VERTICAL) ly = -ly;
                // Subtracting 0.5 puts texel centres on whole numbers: u = 3.25 then mixes texels
                // 3 and 4 in the ratio 3 to 1.
                const float u = float(lx + width * 0.5) * sx - 0.5f, v = float(ly + height * 0.5) * sy - 0.5f;
                // This far out none of the four neighbours lies in the source, so the pixel is
                // transparent without sampling.
                if (u < -1 || v < -1 || u > float(src.w) || v > float(src.h)) {
                    row[ox] = 0;
                    continue;
                }
                const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
                const float fx = u - float(x0), fy = v - float(y0);
                float acc[4] = {0, 0, 0, 0};
                // Outside the source counts as transparent, which gives the turned edge its smoothing.
                auto tap = [&](int x, int y, float w) {
                    if (x < 0 || y < 0 || x >= src.w || y >= src.h || w <= 0) return;
                    texel(src.x + x, src.y + y, acc, w);
                };
                // The four weights add up to 1: with fx 0.25 and fy 0.5 they are 0.375, 0.125,
                // 0.375 and 0.125.
                tap(x0, y0, (1 - fx) * (1 - fy));
                tap(x0 + 1, y0, fx * (1 - fy));
                tap(x0, y0 + 1, (1 - fx) * fy);
                tap(x0 + 1, y0 + 1, fx * fy);
                if (acc[0] <= 0.0f) {
                    row[ox] = 0;
                    continue;
                }
                // Dividing by the summed alpha returns to straight colour, which
                // SDL_BLENDMODE_BLEND expects; acc[0] is above zero at this point.
                auto ch = [&](float c) { return std::uint32_t(std::clamp(std::lround(c / acc[0]), 0L, 255L)); };
                const std::uint32_t a = std::uint32_t(std::clamp(std::lround(acc[0] * 255.0f), 0L, 255L));
                row[ox] = (a << 24) | (ch(acc[1]) << 16) | (ch(acc[2]) << 8) | ch(acc[3]);
            }
        }
        SDL_UnlockSurface(out);
        SDL_UnlockSurface(from);
        Turned t;
        t.texture = SDL_CreateTextureFromSurface(renderer, out);
        t.width = outW;
        t.height = outH;
        SDL_FreeSurface(out);
        if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        // Stored even when the texture could not be made, so a failure is not repeated each frame.
        // Addresses of unordered_map elements survive later insertions, so the pointer holds until
        // ClearTurned.
        return &turned.emplace(key, t).first->second;
    }

    // Worked out afresh from the renderer's output size, so a resized window needs no bookkeeping.
    // Without a renderer the size is 0x0 and Fit returns scale 1 with no offset.
    Letterbox Box() const {
        int w = 0, h = 0;
        if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
        return Letterbox::Fit({float(options.canvasWidth), float(options.canvasHeight)}, {float(w), float(h)});
    }
    float canvasHeight() const { return static_cast<float>(options.canvasHeight); }

    SDL_Texture* TextureOf(const std::string& path) {
        auto it = textures.find(path);
        // A null entry counts as found, so a missing sprite is looked for and reported once.
        if (it != textures.end()) return it->second;
        SDL_Texture* tex = nullptr;
        if (path.find("..") == std::string::npos) {
            const std::string file = Resources::RootFolder() + "/" + path + ".png";
            if (SDL_Surface* surface = IMG_Load(file.c_str())) {
                tex = SDL_CreateTextureFromSurface(renderer, surface);
                if (tex) {
                    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
                    // shapes and pixels are keyed by the texture's address, so they must be
                    // emptied together with textures: a later texture could be given the same
                    // address.
                    shapes[tex] = AlphaHash(surface);
                    // The converted copy belongs to pixels until Close frees it. TurnedOf reads it
                    // as 32-bit values with alpha on top, hence the fixed format.
                    if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) pixels[tex] = argb;
                }
                SDL_FreeSurface(surface);
            }
            if (!tex) PlatformLog::Warning("SDL2: no pixels for sprite \"" + path + "\" (" + file + ")");
        }
        textures[path] = tex;
        return tex;
    }

    TTF_Font* FontOf(int pixelSize) {
        // The clamp also bounds how many fonts can be open, since each pixel size is opened
        // separately.
        pixelSize = std::clamp(pixelSize, 1, 512);
        auto it = fonts.find(pixelSize);
        if (it != fonts.end()) return it->second;
        TTF_Font* f = ttfStarted && !options.fontFile.empty() ? TTF_OpenFont(options.fontFile.c_str(), pixelSize) : nullptr;
        // fonts is still empty only on the first request, so a bad font file gives one warning
        // rather than one for each size.
        if (!f && fonts.empty()) PlatformLog::Warning("SDL2: the font \"" + options.fontFile + "\" could not be opened; text is not drawn");
        fonts[pixelSize] = f;
        return f;
    }

    const TextTexture* TextOf(const std::string& line, int pixelSize) {
        TextKey key{pixelSize, line};
        auto it = texts.find(key);
        if (it != texts.end()) return &it->second;
        // Texts that change all the time, such as counters, would otherwise grow the cache without
        // end. Clearing invalidates earlier results, so DrawText finishes with one line before it
        // asks for the next.
        if (texts.size() > 1024) ClearTexts();
        TextTexture t;
        if (TTF_Font* font = FontOf(pixelSize)) {
            // White times a colour modulation gives exactly that colour, so the same texture can
            // draw both a line and its shadow.
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255})) {
                t.texture = SDL_CreateTextureFromSurface(renderer, s);
                t.width = s->w;
                t.height = s->h;
                SDL_FreeSurface(s);
                if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
            }
        }
        return &texts.emplace(std::move(key), t).first->second;
    }
    void ClearTexts() {
        for (auto& [k, t] : texts)
            if (t.texture) SDL_DestroyTexture(t.texture);
        texts.clear();
    }

    // With the mouse held and one touch using number 1, the next touch gets 2; with neither, the
    // first touch gets 0. The search ends because only finitely many numbers are taken.
    int FreeFinger() const {
        for (int id = 0;; ++id) {
            if (id == 0 && mouseDown) continue;
            bool used = false;
            for (const auto& [sdl, mine] : fingers) used = used || mine == id;
            if (!used) return id;
        }
    }

    Vector2 WindowToCanvas(Vector2 p) const { return Box().WindowToCanvas(p, canvasHeight()); }

    void Handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: Application::Quit(); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: Engine::SendFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: Engine::SendFocus(false); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // The flag pairs each pause with one resume. A window also reports being
                        // shown when it first opens, and without the flag that would send a resume
                        // that no pause came before.
                        if (!minimised) {
                            minimised = true;
                            mixer.PauseAll(true);
                            Engine::SendPause(true);
                        }
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        if (minimised) {
                            minimised = false;
                            mixer.PauseAll(false);
                            Engine::SendPause(false);
                        }
                        break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL can also report a touch as a mouse event with this id; taking it would
                // deliver the same finger twice.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouseDown = true;
                Input::QueueTouch(0, TouchPhase::Began, WindowToCanvas({float(e.button.x), float(e.button.y)}));
                break;
            case SDL_MOUSEMOTION:
                // Movement counts only while the button is held, so hovering queues nothing.
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
                Input::QueueTouch(0, TouchPhase::Moved, WindowToCanvas({float(e.motion.x), float(e.motion.y)}));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown) break;
                mouseDown = false;
                Input::QueueTouch(0, TouchPhase::Ended, WindowToCanvas({float(e.button.x), float(e.button.y)}));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int w = 0, h = 0;
                SDL_GetWindowSize(window, &w, &h);
                // SDL gives finger positions as fractions of the window: x = 0.5 in a window 540
                // wide is 270, which is then mapped to the canvas.
                const Vector2 at = WindowToCanvas({e.tfinger.x * float(w), e.tfinger.y * float(h)});
                if (e.type == SDL_FINGERDOWN) {
                    // A repeated down for a finger already known is ignored, so it keeps the
                    // number it began with.
                    if (fingers.count(e.tfinger.fingerId)) break;
                    const int id = FreeFinger();
                    fingers[e.tfinger.fingerId] = id;
                    Input::QueueTouch(id, TouchPhase::Began, at);
                } else {
                    auto it = fingers.find(e.tfinger.fingerId);
                    if (it == fingers.end()) break;
                    Input::QueueTouch(it->second, e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved, at);
                    // The number becomes free only after the Ended event has been queued with it.
                    if (e.type == SDL_FINGERUP) fingers.erase(it);
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat of a held key is dropped, so the queue gets one press and one
                // release.
                if (e.key.repeat) break;
                if (const KeyCode k = KeyOf(e.key.keysym.sym); k != KeyCode::None) Input::QueueKey(k, e.type == SDL_KEYDOWN);
                break;
            default: break;
        }
    }

    // Where an item's local point shows in the window.
    struct Mapper {
        // These are references, so a Mapper must not outlive the Letterbox and draw item it was
        // built from; QuadOf and DrawMesh keep it local.
        const Letterbox& box;
        float canvasHeight;
        const Matrix4x4& localToWorld;
        const Camera* camera;
        SDL_FPoint operator()(Vector3 local) const {
            const Vector3 world = localToWorld.MultiplyPoint(local);
            // Without a camera the world x and y are taken as canvas coordinates.
            Vector2 screen{world.x, world.y};
            if (camera) {
                const Vector3 s = camera->WorldToScreenPoint(world);
                screen = {s.x, s.y};
            }
            const Vector2 w = box.CanvasToWindow(screen, canvasHeight);
            return {w.x, w.y};
        }
    };

    // The root canvas decides, so nested canvases follow it. Null means positions are used as
    // canvas points without projection: for an item with no canvas, an overlay canvas, or a camera
    // canvas that has no camera set.
    static const Camera* CameraOf(const DrawItem& item) {
        const Canvas* c = item.canvas.get();
        const Canvas* root = c ? c->rootCanvas() : nullptr;
        if (!root || root->renderMode() == RenderMode::ScreenSpaceOverlay) return nullptr;
        if (root->renderMode() == RenderMode::ScreenSpaceCamera && !root->worldCamera()) return nullptr;
        return root->eventCamera();
    }

    SDL_Rect WindowRectOf(const Rect& canvasRect, const Letterbox& box) const {
        // Canvas y points up and window y down, so the window's top-left corner comes from xMin
        // and yMax.
        const Vector2 a = box.CanvasToWindow({canvasRect.xMin(), canvasRect.yMax()}, canvasHeight());
        const Vector2 b = box.CanvasToWindow({canvasRect.xMax(), canvasRect.yMin()}, canvasHeight());
        // Edges are rounded rather than sizes, so neighbours stay joined: edges at 10.4, 20.6 and
        // 30.3 become 10, 21 and 30, with no gap or overlap at 21.
        const int x0 = static_cast<int>(std::floor(a.x + 0.5f)), y0 = static_cast<int>(std::floor(a.y + 0.5f));
        const int x1 = static_cast<int>(std::floor(b.x + 0.5f)), y1 = static_cast<int>(std::floor(b.y + 0.5f));
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }

    // One axis-aligned quad of one colour (most images): drawn as a plain copy or fill, far
    // cheaper than triangles on the software renderer.
    struct Quad {
        // Stays false when the item does not fit this form; Draw then uses DrawText for text and
        // triangles for the rest.
        bool valid = false;
        SDL_Texture* texture = nullptr;
        SDL_Rect src{}, dst{};
        int flip = SDL_FLIP_NONE;
        SDL_Color colour{};
        bool fullSource = false;
        double angle = 0;  // degrees clockwise on screen, about the centre of dst
        SDL_FRect fdst{};  // dst of a turned quad
    };
    // What Draw decided for one item in its first pass. draw is false for an item that is
    // invisible, clipped away or covered by a later picture.
    struct Plan {
        bool draw = false;
        SDL_Rect clip{};
        Quad quad;
    };

    // Tries to express an item as one rectangle in one colour and returns an invalid Quad when it
    // can't. The corners are taken to run round the shape, so p0 to p1 is one side and p0 to p3
    // the side next to it.
    Quad QuadOf(const DrawItem& item, const Letterbox& box) {
        Quad q;
        const auto& mv = item.mesh.vertices;
        if (mv.size() != 4 || item.mesh.indices.size() != 6 || item.kind == "Text") return q;
        const Mapper map{box, canvasHeight(), item.localToWorld, CameraOf(item)};
        SDL_FPoint p[4];
        for (int i = 0; i < 4; ++i) p[i] = map(mv[std::size_t(i)].position);
        // The tolerance of a hundredth of a window pixel absorbs float error from the transforms.
        const bool axisAligned = std::fabs(p[0].x - p[1].x) < 0.01f && std::fabs(p[2].x - p[3].x) < 0.01f &&
                                 std::fabs(p[1].y - p[2].y) < 0.01f && std::fabs(p[0].y - p[3].y) < 0.01f;
        const bool sameColour = mv[0].color == mv[1].color && mv[0].color == mv[2].color && mv[0].color == mv[3].color;
        // A copy or fill carries a single colour, so corners of different colours need triangles.
        if (!sameColour) return q;
        // A turned rectangle (a card in a fanned hand): its sides, in order, at right angles.
        auto sub = [](SDL_FPoint a, SDL_FPoint b) { return SDL_FPoint{a.x - b.x, a.y - b.y}; };
        // In window pixels an upright 100x150 picture has up = (0, -150) and across = (100, 0).
        // Their cross product is -15000, while a mirrored one gives a positive value. The dot
        // product test is relative to both lengths and allows about half a degree off a right
        // angle, and p2 must close the shape to within 0.05 pixels.
        const SDL_FPoint up = sub(p[1], p[0]), across = sub(p[3], p[0]);
        const float upLen = std::hypot(up.x, up.y), acrossLen = std::hypot(across.x, across.y);
        const bool rectangle = upLen > 0.5f && acrossLen > 0.5f && std::fabs(up.x * across.x + up.y * across.y) < 0.01f * upLen * acrossLen &&
                               std::fabs(p[2].x - (p[1].x + across.x)) < 0.05f && std::fabs(p[2].y - (p[1].y + across.y)) < 0.05f &&
                               (across.x * up.y - across.y * up.x) < 0;  // not mirrored
        if (!axisAligned && !rectangle) return q;
        if (!axisAligned) {
            // The untextured or mirrored turned rectangle goes through triangles.
            if (item.spriteTexture.empty()) return q;
            // Window y points down, so a positive angle is clockwise: across = (70, 70) gives 45
            // degrees.
            q.angle = std::atan2(across.y, across.x) * 180.0 / M_PI;
            const float cx = (p[0].x + p[2].x) * 0.5f, cy = (p[0].y + p[2].y) * 0.5f;
            // The rectangle before turning, about the same centre; TurnedOf does the turning.
            q.fdst = {cx - acrossLen * 0.5f, cy - upLen * 0.5f, acrossLen, upLen};
        }
        const Graphic* g = item.graphic.get();
        Color c = mv[0].color * (g ? g->tint() : Color::white());
        c.a *= item.groupAlpha;
        q.colour = ToSdl(c);
        // Whole pixels: a copy whose size matches its source to within a pixel is an unscaled
        // blit, which the software renderer does many times faster than a scaled one.
        const int x0 = static_cast<int>(std::lround(std::min(p[0].x, p[2].x)));
        const int x1 = static_cast<int>(std::lround(std::max(p[0].x, p[2].x)));
        const int y0 = static_cast<int>(std::lround(std::min(p[0].y, p[2].y)));
        const int y1 = static_cast<int>(std::lround(std::max(p[0].y, p[2].y)));
        q.dst = {x0, y0, x1 - x0, y1 - y0};
        q.texture = item.spriteTexture.empty() ? nullptr : TextureOf(item.spriteTexture);
        if (q.texture) {
            int tw = 0, th = 0;
            SDL_QueryTexture(q.texture, nullptr, nullptr, &tw, &th);
            // uv (0,0) is the sprite's bottom-left; texture rows run from the top.
            const Vector2 uvA = mv[0].uv0, uvC = mv[2].uv0;
            const float u0 = std::min(uvA.x, uvC.x), u1 = std::max(uvA.x, uvC.x);
            const float v0 = std::min(uvA.y, uvC.y), v1 = std::max(uvA.y, uvC.y);
            // Texture rows start at the top, so v is reversed: v from 0.75 to 1 on a texture 64
            // high selects rows 0 to 15. A source side of at least 1 keeps a very thin uv range
            // from becoming an empty rectangle.
            q.src = {static_cast<int>(std::lround(u0 * float(tw))), static_cast<int>(std::lround((1 - v1) * float(th))),
                     std::max(1, static_cast<int>(std::lround((u1 - u0) * float(tw)))),
                     std::max(1, static_cast<int>(std::lround((v1 - v0) * float(th))))};
            // The cover test in Draw compares hashes of whole textures, so it may use only quads
            // that show the whole texture.
            q.fullSource = q.src.x == 0 && q.src.y == 0 && q.src.w == tw && q.src.h == th;
            // A target of 101x150 for a 100x150 source is drawn at 100x150, trading one pixel of
            // size for the unscaled blit.
            if (std::abs(q.dst.w - q.src.w) <= 1 && std::abs(q.dst.h - q.src.h) <= 1) {
                q.dst.w = q.src.w;
                q.dst.h = q.src.h;
            }
            if (q.angle != 0) {
                // In the quad's own frame: p0 bottom-left, p2 top-right.
                if (uvC.x < uvA.x) q.flip |= SDL_FLIP_HORIZONTAL;
                if (uvC.y < uvA.y) q.flip |= SDL_FLIP_VERTICAL;
            } else {
                // A flip is needed when position and uv run in opposite directions; if both are
                // reversed they cancel out. Vertically, p2 lying below p0 in window pixels means
                // the shape stands on its head.
                if ((p[2].x < p[0].x) != (uvC.x < uvA.x)) q.flip |= SDL_FLIP_HORIZONTAL;
                if ((p[2].y > p[0].y) != (uvC.y < uvA.y)) q.flip |= SDL_FLIP_VERTICAL;
            }
        } else if (q.angle != 0) {
            // With its texture missing there is nothing to turn, so an empty quad sends the item
            // to DrawMesh, which fills it with the vertex colours.
            return Quad{};
        }
        q.valid = true;
        return q;
    }

    void DrawQuad(const Quad& q) {
        if (q.colour.a == 0) return;
        if (!q.texture) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, q.colour.r, q.colour.g, q.colour.b, q.colour.a);
            SDL_RenderFillRect(renderer, &q.dst);
            return;
        }
        // Colour and alpha modulation stay on a texture until changed, and textures are shared
        // between items, so both are set before each draw.
        SDL_SetTextureColorMod(q.texture, q.colour.r, q.colour.g, q.colour.b);
        SDL_SetTextureAlphaMod(q.texture, q.colour.a);
        if (q.angle != 0) {
            if (const Turned* t = TurnedOf(q.texture, q.src, q.fdst.w, q.fdst.h, q.angle, q.flip); t && t->texture) {
                // The turned copy is larger than the quad, so the two are matched by their
                // centres. Whole-pixel placement at the copy's own size keeps this an unscaled
                // blit.
                const float cx = q.fdst.x + q.fdst.w * 0.5f, cy = q.fdst.y + q.fdst.h * 0.5f;
                const SDL_Rect at{static_cast<int>(std::lround(cx - float(t->width) * 0.5f)),
                                  static_cast<int>(std::lround(cy - float(t->height) * 0.5f)), t->width, t->height};
                SDL_SetTextureColorMod(t->texture, q.colour.r, q.colour.g, q.colour.b);
                SDL_SetTextureAlphaMod(t->texture, q.colour.a);
                SDL_RenderCopy(renderer, t->texture, nullptr, &at);
            }
        } else if (q.flip == SDL_FLIP_NONE) SDL_RenderCopy(renderer, q.texture, &q.src, &q.dst);
        else SDL_RenderCopyEx(renderer, q.texture, &q.src, &q.dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(q.flip));
    }

    void DrawMesh(const DrawItem& item, const Letterbox& box) {
        const Mapper map{box, canvasHeight(), item.localToWorld, CameraOf(item)};
        const Graphic* g = item.graphic.get();
        const Color tint = g ? g->tint() : Color::white();
        SDL_Texture* tex = item.spriteTexture.empty() ? nullptr : TextureOf(item.spriteTexture);
        const auto& mv = item.mesh.vertices;
        vertices.clear();
        indices.clear();
        for (const UIVertex& v : mv) {
            Color c = v.color * tint;
            c.a *= item.groupAlpha;
            // SDL's texture coordinates start at the top, so v = 0.25 becomes 0.75.
            vertices.push_back({map(v.position), ToSdl(c), {v.uv0.x, 1.0f - v.uv0.y}});
        }
        for (int i : item.mesh.indices)
            if (i >= 0 && static_cast<std::size_t>(i) < mv.size()) indices.push_back(i);
        if (tex) {
            // Here the colour travels with the vertices, so any tint that DrawQuad left on the
            // texture goes back to neutral.
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
        }
        SDL_RenderGeometry(renderer, tex, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }

    void DrawText(const DrawItem& item, const Letterbox& box) {
        if (item.lines.empty() || item.fontSize <= 0) return;
        const int px = std::max(1, static_cast<int>(std::lround(float(item.fontSize) * box.scale)));
        const float lineHeight = 1.2f * float(item.fontSize) * box.scale;
        const SDL_Rect area = WindowRectOf(item.screenRect, box);
        const int a = static_cast<int>(item.alignment);
        // Alignment counts through three rows of three: 5 gives column 2 and row 1, which is right
        // and middle.
        const int column = a % 3, row = a / 3;  // column: left, centre, right; row: upper, middle, lower
        const float block = lineHeight * float(item.lines.size());
        float y = float(area.y);
        // May move the start above the area: a block 148 high in an area of 100 starts 24 pixels
        // higher and spills equally at both ends, up to the clip rectangle.
        if (row == 1) y += (float(area.h) - block) * 0.5f;
        else if (row == 2) y += float(area.h) - block;
        const SDL_Color sc = ToSdl(item.color);
        // Skipping here loses no shadow, since the shadow's alpha is multiplied by the text's.
        if (sc.a == 0) return;
        for (const std::string& line : item.lines) {
            if (!line.empty()) {
                const TextTexture* t = TextOf(line, px);
                if (t && t->texture) {
                    float x = float(area.x);
                    if (column == 1) x += (float(area.w) - float(t->width)) * 0.5f;
                    else if (column == 2) x += float(area.w) - float(t->width);
                    // The font decides the texture's height, so each line is centred within its
                    // own line step.
                    const SDL_FRect dst{x, y + (lineHeight - float(t->height)) * 0.5f, float(t->width), float(t->height)};
                    if (item.shadowColor) {
                        const SDL_Color shadow = ToSdl(*item.shadowColor);
                        SDL_SetTextureColorMod(t->texture, shadow.r, shadow.g, shadow.b);
                        SDL_SetTextureAlphaMod(t->texture, Byte(item.shadowColor->a * item.color.a));
                        // The shadow lies two canvas units down and right but at least one window
                        // pixel, so at scale 0.3 it is 1 rather than 0.6. It is drawn first, so
                        // the text covers it.
                        const float d = std::max(1.0f, 2.0f * box.scale);
                        const SDL_FRect off{dst.x + d, dst.y + d, dst.w, dst.h};
                        SDL_RenderCopyF(renderer, t->texture, nullptr, &off);
                    }
                    SDL_SetTextureColorMod(t->texture, sc.r, sc.g, sc.b);
                    SDL_SetTextureAlphaMod(t->texture, sc.a);
                    SDL_RenderCopyF(renderer, t->texture, nullptr, &dst);
                }
            }
            // Runs for empty lines too, which keeps blank lines as gaps.
            y += lineHeight;
        }
    }

    void Draw(const DrawList& list) {
        if (!renderer) return;
        const Letterbox box = Box();
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        // Clears the whole window; since items are clipped to the canvas rectangle, the letterbox
        // bars stay black.
        SDL_RenderClear(renderer);
        const SDL_Rect canvasRect = WindowRectOf(Rect(0, 0, float(options.canvasWidth), float(options.canvasHeight)), box);
        const auto& items = list.items();
        // plans runs parallel to items, one entry for each. All are filled before painting starts,
        // because the cover test has to look at later items.
        plans.assign(items.size(), Plan{});
        for (std::size_t i = 0; i < items.size(); ++i) {
            const DrawItem& item = items[i];
            Plan& plan = plans[i];
            if (!item.IsVisible()) continue;
            plan.clip = canvasRect;
            if (item.clipped) {
                const SDL_Rect mask = WindowRectOf(item.clipRect, box);
                // An item whose mask lies wholly outside the canvas has nothing to show and keeps
                // draw false.
                if (!SDL_IntersectRect(&canvasRect, &mask, &plan.clip)) continue;
            }
            plan.draw = true;
            plan.quad = QuadOf(item, box);
        }
        // A picture that a later, fully opaque picture of the same shape covers exactly (a stack of
        // cards) is not drawn: only its anti-aliased edge pixels could show, by a shade.
        for (std::size_t i = 0; i < plans.size(); ++i) {
            Plan& a = plans[i];
            if (!a.draw || !a.quad.valid || !a.quad.texture || !a.quad.fullSource || a.quad.angle != 0) continue;
            for (std::size_t j = i + 1; j < plans.size(); ++j) {
                const Plan& b = plans[j];
                // Equal target, equal clip and equal known shape together mean the later picture
                // covers this one. When i is judged, j has not been judged yet; if j is dropped
                // later, the picture that covers j meets the same test for i, so the pile still
                // shows its top.
                if (b.draw && b.quad.valid && b.quad.texture && b.quad.fullSource && b.quad.angle == 0 && b.quad.colour.a == 255 &&
                    SDL_RectEquals(&a.quad.dst, &b.quad.dst) && SDL_RectEquals(&a.clip, &b.clip) &&
                    ShapeOf(a.quad.texture) == ShapeOf(b.quad.texture) && ShapeOf(a.quad.texture) != 0) {
                    a.draw = false;
                    break;
                }
            }
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Plan& plan = plans[i];
            if (!plan.draw) continue;
            SDL_RenderSetClipRect(renderer, &plan.clip);
            if (items[i].kind == "Text") DrawText(items[i], box);
            else if (plan.quad.valid) DrawQuad(plan.quad);
            else DrawMesh(items[i], box);
        }
        // The clip stays on the renderer, so the last item's must be lifted before the veil is
        // drawn.
        SDL_RenderSetClipRect(renderer, nullptr);
        // The screen grey effect: a mid-grey veil over the canvas, as strong as the factor.
        if (const float grey = DrawList::ScreenGreyFactor(); grey > 0.0f) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            // A factor of 0.5 gives alpha 100 and a factor of 1 gives 200 of 255, so the picture
            // still shows through at full strength.
            SDL_SetRenderDrawColor(renderer, 128, 128, 128, static_cast<Uint8>(grey * 200.0f));
            SDL_RenderFillRect(renderer, &canvasRect);
        }
        // SDL may batch render calls; flushing carries them out, so Draw ends with a finished
        // picture whether or not it is presented.
        SDL_RenderFlush(renderer);
    }
};

SdlBackend::SdlBackend() : impl_(std::make_unique<Impl>()) {}
SdlBackend::~SdlBackend() { Close(); }

// Judges from environment variables alone and opens nothing. An explicitly chosen SDL video driver
// counts as a display, even with neither DISPLAY nor WAYLAND_DISPLAY set.
bool SdlBackend::DisplayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

bool SdlBackend::Open(const WindowOptions& options) {
    Impl& m = *impl_;
    // A second call while the window is open keeps the first options and reports success.
    if (m.window) return true;
    m.options = options;
    // The hints come first because SDL reads them when it creates the objects they affect. Turning
    // off touch events made from the mouse keeps one click from arriving both as finger 0 and as a
    // touch.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Software means no GPU at all: the window's pixels are not handed through a GL texture.
    if (options.software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        PlatformLog::Error(std::string("SDL2: no video (") + SDL_GetError() + ")");
        return false;
    }
    m.videoStarted = true;
    // The first size fits on the display (keeping its shape) where the display is smaller.
    int w = std::max(1, options.windowWidth), h = std::max(1, options.windowHeight);
    SDL_Rect usable;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // These drivers show nothing on a real display, so its bounds should not shrink the requested
    // size.
    const bool virtualDisplay = driver == "offscreen" || driver == "dummy";
    if (!virtualDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // One factor for both sides keeps the shape: 540x960 on a display with 800 usable rows
        // shrinks by 760 / 960 to about 427x760. The 1.0 prevents enlarging.
        const double fit = std::min({1.0, 0.95 * usable.w / w, 0.95 * usable.h / h});
        w = std::max(1, static_cast<int>(w * fit));
        h = std::max(1, static_cast<int>(h * fit));
    }
    m.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
    if (!m.window) {
        PlatformLog::Error(std::string("SDL2: the window did not open (") + SDL_GetError() + ")");
        // Undoes the video start, so a failed Open leaves nothing running and can be tried again.
        Close();
        return false;
    }
    if (!options.software) m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Reached with no renderer either because software was asked for or because no accelerated one
    // could be made.
    if (!m.renderer) m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
    if (!m.renderer) {
        PlatformLog::Error(std::string("SDL2: no renderer (") + SDL_GetError() + ")");
        Close();
        return false;
    }
    // From here on failures do not stop Open: the game can run without sprites, text or sound.
    m.imgStarted = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    m.ttfStarted = TTF_Init() == 0;
    m.mixer.Open();
    m.startTicks = SDL_GetPerformanceCounter();

    // The engine sees the canvas as its screen; the window only scales it.
    Screen::width = options.canvasWidth;
    Screen::height = options.canvasHeight;
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(m.window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0) {
        // Dots per inch of the canvas as it shows at the window's scale.
        const float scale = m.Box().scale;
        // The canvas is drawn scaled, so more of its pixels fit in an inch: 96 dpi at scale 0.5
        // makes 192 canvas dots per inch.
        Screen::dpi = scale > 0 ? ddpi / scale : ddpi;
    }
    PlatformLog::Info("SDL2: window " + std::to_string(w) + "x" + std::to_string(h) +
                      ", renderer " + rendererName() + (m.mixer.isOpen() ? ", sound on" : ", no sound"));
    return true;
}

// Can run after a failed Open, and again from the destructor: each handle is tested and then
// reset. The order matters, since textures go before their renderer, fonts before TTF_Quit and the
// renderer before its window.
void SdlBackend::Close() {
    Impl& m = *impl_;
    // The engine must not keep a pointer to a mixer that is closing; a sink installed by someone
    // else is left alone.
    if (AudioOutput::Sink() == &m.mixer) AudioOutput::SetSink(nullptr);
    m.mixer.Close();
    m.ClearTexts();
    for (auto& [path, tex] : m.textures)
        if (tex) SDL_DestroyTexture(tex);
    m.textures.clear();
    m.shapes.clear();
    m.ClearTurned();
    for (auto& [tex, surface] : m.pixels)
        if (surface) SDL_FreeSurface(surface);
    m.pixels.clear();
    for (auto& [size, font] : m.fonts)
        if (font) TTF_CloseFont(font);
    m.fonts.clear();
    if (m.ttfStarted) TTF_Quit();
    m.ttfStarted = false;
    if (m.imgStarted) IMG_Quit();
    m.imgStarted = false;
    if (m.renderer) SDL_DestroyRenderer(m.renderer);
    m.renderer = nullptr;
    if (m.window) SDL_DestroyWindow(m.window);
    m.window = nullptr;
    if (m.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    m.videoStarted = false;
    // Forgets held pointers, so a reopened window does not start with a finger or button still
    // down.
    m.mouseDown = false;
    m.fingers.clear();
}

void SdlBackend::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) impl_->Handle(e);
}

void SdlBackend::Draw(const DrawList& list) { impl_->Draw(list); }

void SdlBackend::Present(const DrawList& list) {
    // Runs ahead of the renderer test, so sounds follow their sources even when nothing can be
    // drawn.
    impl_->mixer.Update();
    if (!impl_->renderer) return;
    impl_->Draw(list);
    SDL_RenderPresent(impl_->renderer);
}

bool SdlBackend::Capture(const DrawList& list, std::vector<std::uint8_t>& rgba, int& width, int& height) {
    Impl& m = *impl_;
    if (!m.renderer) return false;
    // Draws the list again and reads it before any present, because SDL does not promise what the
    // back buffer holds after one.
    m.Draw(list);
    if (SDL_GetRendererOutputSize(m.renderer, &width, &height) != 0 || width <= 0 || height <= 0) return false;
    rgba.assign(std::size_t(width) * std::size_t(height) * 4, 0);
    // ABGR8888 names the bits of a 32-bit value; on a little-endian machine the bytes in memory
    // are red, green, blue, alpha, as rgba wants.
    return SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), width * 4) == 0;
}

bool SdlBackend::SaveScreenshot(const std::string& file) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!Capture(DrawList::Current(), rgba, w, h)) return false;
    // The surface borrows rgba's memory instead of copying it, so the vector has to outlive the
    // surface, and freeing the surface leaves the pixels alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// The mixer lives inside impl_, so the pointer holds no longer than this backend.
IAudioSink* SdlBackend::audio() { return impl_->mixer.isOpen() ? &impl_->mixer : nullptr; }

double SdlBackend::Now() {
    // Subtracting as integers first keeps the precision that a large counter value could lose as a
    // double.
    return double(SDL_GetPerformanceCounter() - impl_->startTicks) / double(SDL_GetPerformanceFrequency());
}

void SdlBackend::WaitUntil(double seconds) {
    const double left = seconds - Now();
    // Whole milliseconds are cut down, not rounded: 16.7 ms left asks for a delay of 16. Half a
    // millisecond or less returns at once.
    if (left > 0.0005) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

std::string SdlBackend::rendererName() const {
    SDL_RendererInfo info;
    if (!impl_->renderer || SDL_GetRendererInfo(impl_->renderer, &info) != 0) return "";
    return info.name ? info.name : "";
}

// Handles the waiting events at once, so the resize takes effect before the next frame; input and
// quit events in the queue are delivered along with it.
void SdlBackend::ResizeWindow(int width, int height) {
    if (!impl_->window) return;
    SDL_SetWindowSize(impl_->window, width, height);
    SDL_Event e;
    while (SDL_PollEvent(&e)) impl_->Handle(e);
}

Vector2 SdlBackend::CanvasToWindow(Vector2 p) const { return impl_->Box().CanvasToWindow(p, impl_->canvasHeight()); }
Vector2 SdlBackend::WindowToCanvas(Vector2 p) const { return impl_->WindowToCanvas(p); }

}  // namespace engine
