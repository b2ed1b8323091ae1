/*
 * Turns a frame's draw commands into SDL2 calls, on a window or on an offscreen surface. A frame
 * runs BeginFrame, then Submit for its draw lists, then EndFrame; Create must have succeeded
 * first, since it sets up the State that the methods work on. Shapes and sprites gather in one
 * triangle batch, which is sent when text or a clip change interrupts it and at the end of the
 * list, so the drawing order holds. Text takes another path: a pixel size is chosen, a white
 * texture is found or rendered in the cache, and that is tinted and copied into place.
 */
#include "engine/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/Log.h"
#include "engine/Mesh.h"
#include "engine/PngWriter.h"
#include "engine/SpriteDrawer.h"

namespace engine {

namespace {

// Font sizes are rounded and then held to this range, so a size such as 0.3 still opens a 1-pixel
// font and a huge one cannot ask for enormous glyphs.
constexpr int kMinFontPixels = 1;
constexpr int kMaxFontPixels = 512;

SDL_Color ToSdl(const Color& color) {
    return {Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b), Color::ToByte(color.a)};
}

// SDL_ttf reports through SDL's own error string, so this serves both libraries. Call it straight
// after the failing call, before another one replaces the message.
std::string SdlError() {
    return SDL_GetError();
}

// A rendered label: white text, coloured when drawn.
struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

}  // namespace

// Handles start null and the two flags false, so the destructor can release a State whose Start
// stopped halfway.
struct SdlRenderer::State {
    SdlRendererDef def;
    bool videoStarted = false;
    bool ttfStarted = false;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // Offscreen mode: what the software renderer draws on
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frameTexture = nullptr;  // Window mode: the frame, drawn before it is shown
    // The output size frameTexture was made for; a different output size makes EnsureFrameTexture
    // build a new one.
    PixelSize frameSize;
    bool inFrame = false;
    bool hasFrame = false;

    SpriteDrawer spriteDrawer;
    // Triangles collected but not yet sent to SDL. Anything that draws directly or changes the
    // clip must call FlushBatch first.
    Mesh batch;
    // Scratch space for FlushBatch, kept between calls so its memory is reused.
    std::vector<SDL_Vertex> vertices;
    // Each entry is already cut to the one below it, so applying the top one alone enforces the
    // whole nest.
    std::vector<SDL_Rect> clipStack;

    // Fonts by (pixel size, bold); nullptr marks a font that could not be opened.
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    // Paths that failed to open. Holding the path rather than the size means one log line per file
    // and no new attempt for each further size.
    std::vector<std::string> missingFonts;

    // Label cache, most recently used at the front.
    using TextEntry = std::pair<std::string, TextTexture>;
    std::list<TextEntry> textOrder;
    // Points into textOrder. List iterators survive splicing and insertion, so an entry changes
    // here only when its label is added or evicted.
    std::unordered_map<std::string, std::list<TextEntry>::iterator> textIndex;
    // Best-fit sizes already worked out, by label and box; emptied when it grows past the label cache's size.
    std::unordered_map<std::string, int> fittedPixels;

    ~State();
    bool Start();
    bool OpenWindow();
    PixelSize SurfaceSize() const;
    PixelRect Layout() const;
    bool EnsureFrameTexture();
    TTF_Font* Font(int pixels, bool bold);
    const TextTexture* Label(const TextCommand& text, int pixels);
    std::optional<PixelSize> UnwrappedSize(const std::string& text, int pixels, bool bold);
    bool FitsUnwrapped(const std::string& text, int pixels, bool bold, const ScreenRect& box);
    int FontPixels(const TextCommand& text);
    void DrawText(const TextCommand& text);
    void FlushBatch();
    void ApplyClip();
    void Draw(const DrawCommand& command);
};

// The order matters: textures go before the renderer they belong to, the renderer before the
// window or surface it draws on, and fonts before TTF_Quit. The software renderer does not own its
// surface, so that is freed separately.
SdlRenderer::State::~State() {
    for (auto& [key, entry] : textOrder) {
        SDL_DestroyTexture(entry.texture);
    }
    for (auto& [key, font] : fonts) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    if (frameTexture != nullptr) {
        SDL_DestroyTexture(frameTexture);
    }
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    if (surface != nullptr) {
        SDL_FreeSurface(surface);
    }
    if (ttfStarted) {
        TTF_Quit();
    }
    if (videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// Sets up SDL_ttf, then the surface or window, then the renderer. A failure returns at once
// without undoing the earlier steps; the destructor does that from the flags and handles set so
// far.
bool SdlRenderer::State::Start() {
    if (def.width < 1 || def.height < 1 || def.width > PngWriter::kMaxSide ||
        def.height > PngWriter::kMaxSide) {
        Log::Error("Renderer: the size " + std::to_string(def.width) + " x " + std::to_string(def.height) +
                   " is out of range.");
        return false;
    }
    if (TTF_Init() != 0) {
        Log::Error("Renderer: SDL_ttf could not start: " + SdlError());
        return false;
    }
    // Set only after success, so that the destructor's TTF_Quit matches a TTF_Init that worked.
    ttfStarted = true;

    if (def.mode == SdlRendererDef::Mode::Offscreen) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, def.width, def.height, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface == nullptr) {
            Log::Error("Renderer: could not create the offscreen surface: " + SdlError());
            return false;
        }
        // The software renderer needs only a surface, so this branch leaves the video subsystem
        // alone and works without a display.
        renderer = SDL_CreateSoftwareRenderer(surface);
        if (renderer == nullptr) {
            Log::Error("Renderer: could not create the software renderer: " + SdlError());
            return false;
        }
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error("Renderer: SDL video could not start: " + SdlError());
            return false;
        }
        videoStarted = true;
        if (!OpenWindow()) {
            return false;
        }
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (renderer == nullptr) {
            // Second attempt with no flags, which lets SDL take whatever renderer it has when no
            // accelerated one with texture targets is available.
            renderer = SDL_CreateRenderer(window, -1, 0);
        }
        if (renderer == nullptr) {
            Log::Error("Renderer: could not create a renderer for the window: " + SdlError());
            return false;
        }
        if (SDL_RenderTargetSupported(renderer) == SDL_FALSE) {
            Log::Warning("Renderer: this renderer cannot draw into textures; screenshots are not available.");
        }
    }
    // SDL's draw blend mode starts as none; translucent shapes need blending.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return true;
}

// Opens the window in up to two passes: first with the displays' usable areas as they are, then,
// once the size of the window's frame is known, with areas reduced by it. Without a chooser or a
// usable area, the default size is centred and the second pass is skipped.
bool SdlRenderer::State::OpenWindow() {
    const PixelSize defaultSize{def.width, def.height};
    std::vector<PixelRect> areas;
    // SDL returns a negative count on failure, which leaves the loop unentered and the list empty.
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayUsableBounds(display, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
            areas.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
        }
    }
    // SDL's centring constants stand in for a position here, so x and y are not real coordinates
    // unless the chooser replaces them.
    PixelRect placed{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
                     def.width, def.height};
    const bool chosen = def.placeWindow && !areas.empty();
    if (chosen) {
        placed = def.placeWindow(areas, defaultSize);
    }
    window = SDL_CreateWindow(def.title.c_str(), placed.x, placed.y, std::max(placed.width, 1),
                              std::max(placed.height, 1), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        Log::Error("Renderer: could not open the window: " + SdlError());
        return false;
    }
    // The window manager's frame (title bar, borders) is known only now; the whole window, frame
    // included, must fit, so the choice is made again on areas that leave room for it.
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (chosen && SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 &&
        top + left + bottom + right > 0) {
        for (PixelRect& area : areas) {
            // The chooser works with the window's inside, so the area moves in by the left and top
            // borders and loses both borders on each axis. An area of 1920 x 1080 at (0, 0) with a
            // 30-pixel title bar and 1-pixel other borders becomes 1918 x 1049 at (1, 30). The
            // floor of 1 keeps sizes positive.
            area = {area.x + left, area.y + top, std::max(1, area.width - left - right),
                    std::max(1, area.height - top - bottom)};
        }
        const PixelRect framed = def.placeWindow(areas, defaultSize);
        // A chooser that gives the same answer for the smaller areas leaves the window untouched.
        if (framed != placed) {
            SDL_SetWindowSize(window, std::max(framed.width, 1), std::max(framed.height, 1));
            SDL_SetWindowPosition(window, framed.x, framed.y);
        }
    }
    return true;
}

// The size in pixels. On a high-DPI display the renderer's output can be larger than the window's
// size in screen coordinates, so the window's own size would not do here.
PixelSize SdlRenderer::State::SurfaceSize() const {
    if (surface != nullptr) {
        return {surface->w, surface->h};
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    return {width, height};
}

// Computed afresh on each call, so a resized window needs no notification. A layout missing either
// dimension falls back to the shape of the default size.
PixelRect SdlRenderer::State::Layout() const {
    const bool given = def.layout.width > 0 && def.layout.height > 0;
    return Letterbox::Fit(SurfaceSize(), given ? def.layout : PixelSize{def.width, def.height});
}

// Makes sure a frame texture of the current output size exists, and returns false when drawing has
// to go straight to the window instead. Replacing the texture discards the picture it held.
bool SdlRenderer::State::EnsureFrameTexture() {
    if (window == nullptr || SDL_RenderTargetSupported(renderer) == SDL_FALSE) {
        return false;
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    if (frameTexture != nullptr && frameSize == PixelSize{width, height}) {
        return true;
    }
    if (frameTexture != nullptr) {
        SDL_DestroyTexture(frameTexture);
        // Cleared before the new texture is tried, so that a failed creation leaves null rather
        // than a destroyed handle.
        frameTexture = nullptr;
    }
    frameTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     std::max(width, 1), std::max(height, 1));
    if (frameTexture == nullptr) {
        Log::Error("Renderer: could not create the frame texture: " + SdlError());
        return false;
    }
    frameSize = {width, height};
    return true;
}

// Opens a font on first use and remembers the outcome, null included. The State owns the result;
// callers must not close it.
TTF_Font* SdlRenderer::State::Font(int pixels, bool bold) {
    const auto key = std::make_pair(pixels, bold);
    if (const auto found = fonts.find(key); found != fonts.end()) {
        return found->second;
    }
    const std::string& path = bold ? def.boldFontPath : def.fontPath;
    TTF_Font* font = nullptr;
    if (std::find(missingFonts.begin(), missingFonts.end(), path) == missingFonts.end()) {
        font = TTF_OpenFont(path.c_str(), pixels);
        if (font == nullptr) {
            missingFonts.push_back(path);
            Log::Error("Renderer: could not open the font \"" + path + "\" (" + SdlError() +
                       "); text in it is not drawn.");
        }
    }
    fonts.emplace(key, font);
    return font;
}

// Returns the cached texture for this text, rendering it on a miss, or null when there is no font
// or SDL fails. The pointer stays good only until a later call evicts the entry, so use it before
// asking for another label.
const TextTexture* SdlRenderer::State::Label(const TextCommand& text, int pixels) {
    const int wrapWidth = std::max(0, static_cast<int>(std::floor(text.rect.width)));
    // The key holds whatever changes the rendered pixels: text, size, weight, wrap width and
    // alignment. Colour, position and vertical alignment are left out because DrawText applies
    // them, so labels differing only in those share a texture. Anything new that affects rendering
    // must be added here.
    std::string key = text.text;
    key += '\x1f';
    key += std::to_string(pixels) + (text.bold ? "b" : "r") + std::to_string(wrapWidth) +
           std::to_string(static_cast<int>(text.align));
    if (const auto found = textIndex.find(key); found != textIndex.end()) {
        // Splicing moves the node to the front without copying it, so the iterator in textIndex
        // stays valid.
        textOrder.splice(textOrder.begin(), textOrder, found->second);
        return &found->second->second;
    }
    TTF_Font* font = Font(pixels, text.bold);
    if (font == nullptr) {
        return nullptr;
    }
    // The alignment is a setting of the font object, which labels of the same size and weight
    // share, so it is set again before each render. It affects how lines sit against each other
    // within the texture.
    switch (text.align) {
        case TextAlign::Left:
            TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_LEFT);
            break;
        case TextAlign::Center:
            TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
            break;
        case TextAlign::Right:
            TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_RIGHT);
            break;
    }
    // White is the neutral colour for SDL's colour modulation, which multiplies: a white texture
    // can take on any tint later. A wrap width of 0 breaks lines at '\n' alone.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(
        font, text.text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
    if (rendered == nullptr) {
        Log::Warning("Renderer: could not render the text \"" + text.text + "\": " + SdlError());
        return nullptr;
    }
    TextTexture label{SDL_CreateTextureFromSurface(renderer, rendered), rendered->w, rendered->h};
    SDL_FreeSurface(rendered);
    if (label.texture == nullptr) {
        Log::Warning("Renderer: could not upload the text \"" + text.text + "\": " + SdlError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
    // Makes room before inserting, so the new label cannot be the one evicted. With a capacity of
    // 2 and two entries held, the back one goes and the count returns to 2. A capacity of 0 is
    // treated as 1, because the caller needs the returned label to exist.
    while (!textOrder.empty() && textOrder.size() >= std::max<std::size_t>(def.textCacheCapacity, 1)) {
        SDL_DestroyTexture(textOrder.back().second.texture);
        // The index entry goes first because its key is read from the list node that the next line
        // destroys.
        textIndex.erase(textOrder.back().first);
        textOrder.pop_back();
    }
    textOrder.emplace_front(key, label);
    textIndex.emplace(std::move(key), textOrder.begin());
    return &textOrder.front().second;
}

// The extent of the text on its '\n' lines alone: the widest line and the height of all of them. None when
// the font is missing or cannot measure the text.
std::optional<PixelSize> SdlRenderer::State::UnwrappedSize(const std::string& text, int pixels, bool bold) {
    TTF_Font* font = Font(pixels, bold);
    if (font == nullptr) {
        return std::nullopt;
    }
    PixelSize size;
    int lines = 0;
    std::size_t start = 0;
    for (;;) {
        // With no further '\n', find returns npos and the minimum turns it into the text's end,
        // which also ends the loop. A text ending in '\n' yields one more, empty line.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        int width = 0;
        int height = 0;
        // Empty lines are not measured; they add no width but still count towards the height.
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &width, &height) != 0) {
            return std::nullopt;
        }
        size.width = std::max(size.width, width);
        ++lines;
        if (end == text.size()) {
            break;
        }
        start = end + 1;
    }
    // The first line takes the full font height and each further one the line spacing: with a
    // height of 20 and a spacing of 24, three lines come to 20 + 2 * 24 = 68.
    size.height = TTF_FontHeight(font) + (lines - 1) * TTF_FontLineSkip(font);
    return size;
}

// Whether the text on its '\n' lines alone fits the box at this size; such a label is drawn unwrapped.
bool SdlRenderer::State::FitsUnwrapped(const std::string& text, int pixels, bool bold,
                                       const ScreenRect& box) {
    const std::optional<PixelSize> size = UnwrappedSize(text, pixels, bold);
    // The width is compared with the same floored value that Label wraps at, so text accepted here
    // is not wrapped when drawn. In a box 100.7 wide, 100 pixels fit and 101 do not.
    return size && size->width <= static_cast<int>(std::floor(box.width)) &&
           static_cast<float>(size->height) <= box.height;
}

// The pixel size a label is drawn at: its font size, or with best fit the largest size from there down to
// its minimum at which it fits its box unwrapped (the minimum when none does).
int SdlRenderer::State::FontPixels(const TextCommand& text) {
    const int pixels = static_cast<int>(std::clamp(
        std::lround(text.fontSize), static_cast<long>(kMinFontPixels), static_cast<long>(kMaxFontPixels)));
    // Written as a negation so that NaN also counts as no best fit.
    if (!(text.minFontSize > 0.0f)) {
        return pixels;
    }
    // The upper bound is the wanted size, so a minimum larger than the font size is lowered to it
    // and the search range is never inverted.
    const int minPixels = static_cast<int>(std::clamp(
        std::lround(text.minFontSize), static_cast<long>(kMinFontPixels), static_cast<long>(pixels)));
    std::string key = text.text;
    key += '\x1f';
    // Flooring the box loses nothing: text extents are whole pixels, so they fit the height
    // exactly when they fit its floor, and the width is floored in the test anyway.
    key += std::to_string(pixels) + "-" + std::to_string(minPixels) + (text.bold ? "b" : "r") +
           std::to_string(static_cast<int>(std::floor(text.rect.width))) + "x" +
           std::to_string(static_cast<int>(std::floor(text.rect.height)));
    if (const auto found = fittedPixels.find(key); found != fittedPixels.end()) {
        return found->second;
    }
    // Stays the answer if no size fits; the label is then drawn at the minimum and may wrap or
    // overflow.
    int fitted = minPixels;
    if (FitsUnwrapped(text.text, pixels, text.bold, text.rect)) {
        fitted = pixels;
    } else {
        // Text narrows as its size falls: search for the largest size that fits, above a known misfit.
        int low = minPixels;
        int high = pixels - 1;
        // Invariant: sizes above high are known or taken not to fit, and fitted holds the largest
        // success so far. With a wanted size of 30, a minimum of 10 and text that fits up to 17,
        // the tries are 19 no, 14 yes, 16 yes, 17 yes, 18 no, giving 17.
        while (low <= high) {
            const int middle = low + (high - low) / 2;
            if (FitsUnwrapped(text.text, middle, text.bold, text.rect)) {
                fitted = middle;
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
    }
    // Results can be measured again, so emptying the whole map is enough to bound it and needs no
    // record of use.
    if (fittedPixels.size() >= std::max<std::size_t>(def.textCacheCapacity, 1)) {
        fittedPixels.clear();
    }
    fittedPixels.emplace(std::move(key), fitted);
    return fitted;
}

// Draws one label straight away, not through the batch, so shapes meant to lie beneath it must
// have been flushed already. Empty, sizeless or fully transparent text returns before it can take
// up a cache slot.
void SdlRenderer::State::DrawText(const TextCommand& text) {
    if (text.text.empty() || !(text.fontSize > 0.0f) || text.color.a <= 0.0f) {
        return;
    }
    const TextTexture* label = Label(text, FontPixels(text));
    if (label == nullptr) {
        return;
    }
    const float width = static_cast<float>(label->width);
    const float height = static_cast<float>(label->height);
    float x = text.rect.x;
    if (text.align == TextAlign::Center) {
        // Centring uses the texture's real width. A 41-pixel label in a 100-wide rect at x = 10
        // lands at 39.5, which is rounded to 40 below; one wider than the rect sticks out equally
        // on both sides.
        x = text.rect.x + (text.rect.width - width) * 0.5f;
    } else if (text.align == TextAlign::Right) {
        x = text.rect.Right() - width;
    }
    const float y = text.verticalAlign == TextVerticalAlign::Top
                        ? text.rect.y
                        : text.rect.y + (text.rect.height - height) * 0.5f;
    const SDL_Color color = ToSdl(text.color);
    // The tint belongs to the texture, which several labels may share, so it has to be set before
    // every copy.
    SDL_SetTextureColorMod(label->texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(label->texture, color.a);
    // Whole-pixel positions at the texture's own size map its pixels one to one, which keeps glyph
    // edges sharp.
    const SDL_FRect destination{std::round(x), std::round(y), width, height};
    SDL_RenderCopyF(renderer, label->texture, nullptr, &destination);
}

// Sends the collected triangles in one call and empties the batch, even when SDL reports an error,
// so that failed shapes are not sent again with the next ones.
void SdlRenderer::State::FlushBatch() {
    if (batch.Empty()) {
        return;
    }
    vertices.clear();
    vertices.reserve(batch.Vertices().size());
    for (const MeshVertex& vertex : batch.Vertices()) {
        // No texture is bound, so the texture coordinates are mere filler.
        vertices.push_back({{vertex.position.x, vertex.position.y}, ToSdl(vertex.color), {0.0f, 0.0f}});
    }
    if (SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           batch.Indices().data(), static_cast<int>(batch.Indices().size())) != 0) {
        Log::Warning("Renderer: could not draw shapes: " + SdlError());
    }
    batch.Clear();
}

// Must follow every change to clipStack, since SDL keeps its own copy of the rectangle. Null
// switches clipping off.
void SdlRenderer::State::ApplyClip() {
    if (clipStack.empty()) {
        SDL_RenderSetClipRect(renderer, nullptr);
    } else {
        SDL_RenderSetClipRect(renderer, &clipStack.back());
    }
}

// Shapes and sprites only add to the batch. Text and clip commands flush it first: text would
// otherwise end up beneath shapes submitted before it, and earlier shapes would be cut by a clip
// that came after them.
void SdlRenderer::State::Draw(const DrawCommand& command) {
    std::visit(
        [this](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, FillRectCommand>) {
                batch.AddRect(c.rect, c.color);
            } else if constexpr (std::is_same_v<T, RoundedRectCommand>) {
                batch.AddRoundedRect(c.rect, c.radius, c.color);
            } else if constexpr (std::is_same_v<T, RectOutlineCommand>) {
                batch.AddRectOutline(c.rect, c.width, c.color);
            } else if constexpr (std::is_same_v<T, CircleCommand>) {
                if (c.filled) {
                    batch.AddCircle(c.center, c.radius, c.color);
                } else {
                    batch.AddRing(c.center, c.radius, c.width, c.color);
                }
            } else if constexpr (std::is_same_v<T, PolylineCommand>) {
                // Alphas are either absent or one per point; a polyline with any other count is
                // skipped.
                if (c.alphas.empty() || c.alphas.size() == c.points.size()) {
                    batch.AddPolyline(c.points, c.width, c.color, c.alphas);
                }
            } else if constexpr (std::is_same_v<T, SpriteCommand>) {
                spriteDrawer.Draw(c, batch);
            } else if constexpr (std::is_same_v<T, TextCommand>) {
                FlushBatch();
                DrawText(c);
            } else if constexpr (std::is_same_v<T, PushClipCommand>) {
                FlushBatch();
                SDL_Rect rect{static_cast<int>(std::floor(c.rect.x)), static_cast<int>(std::floor(c.rect.y)),
                              std::max(0, static_cast<int>(std::ceil(c.rect.width))),
                              std::max(0, static_cast<int>(std::ceil(c.rect.height)))};
                if (!clipStack.empty()) {
                    SDL_Rect inside{};
                    // A nested clip can only shrink: 50 x 50 at (80, 80) inside 100 x 100 at (0,
                    // 0) becomes 20 x 20 at (80, 80). Without overlap an empty rect is pushed all
                    // the same, so that the matching pop removes this entry and not its parent's.
                    if (SDL_IntersectRect(&rect, &clipStack.back(), &inside) == SDL_FALSE) {
                        inside = {rect.x, rect.y, 0, 0};
                    }
                    rect = inside;
                }
                clipStack.push_back(rect);
                ApplyClip();
            } else if constexpr (std::is_same_v<T, PopClipCommand>) {
                FlushBatch();
                // A pop without a push is tolerated and leaves clipping off.
                if (!clipStack.empty()) {
                    clipStack.pop_back();
                }
                ApplyClip();
            }
        },
        command);
}

// The definition is copied in before Start, which reads it. On failure the State is destroyed on
// return, releasing whatever had been set up.
std::unique_ptr<SdlRenderer> SdlRenderer::Create(const SdlRendererDef& def) {
    auto state = std::make_unique<State>();
    state->def = def;
    state->spriteDrawer = SpriteDrawer(def.spritePainter);
    if (!state->Start()) {
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(state)));
}

SdlRenderer::SdlRenderer(std::unique_ptr<State> state) : state_(std::move(state)) {}

// Defined here, where State is a complete type, as unique_ptr needs in order to delete it.
SdlRenderer::~SdlRenderer() = default;

// Prepares the target: bars over the whole surface, then the clear colour over the layout. When no
// frame texture can be had, drawing goes directly to the window and the frame cannot be read back.
void SdlRenderer::BeginFrame(const Color& clear) {
    State& s = *state_;
    if (s.window != nullptr) {
        if (s.EnsureFrameTexture()) {
            SDL_SetRenderTarget(s.renderer, s.frameTexture);
        }
    }
    SDL_RenderSetViewport(s.renderer, nullptr);
    SDL_RenderSetClipRect(s.renderer, nullptr);
    // With blending off, the clear colour replaces the bar colour, alpha included; a translucent
    // clear would otherwise let the bars show through.
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
    const SDL_Color bars = ToSdl(s.def.barColor);
    SDL_SetRenderDrawColor(s.renderer, bars.r, bars.g, bars.b, bars.a);
    SDL_RenderClear(s.renderer);
    // Everything the frame draws, clips included, is relative to the layout's rectangle from here on.
    const PixelRect layout = s.Layout();
    const SDL_Rect viewport{layout.x, layout.y, layout.width, layout.height};
    SDL_RenderSetViewport(s.renderer, &viewport);
    const SDL_Color color = ToSdl(clear);
    SDL_SetRenderDrawColor(s.renderer, color.r, color.g, color.b, color.a);
    // Coordinates now count from the viewport's corner, hence the origin of 0, 0 and not the
    // layout's position.
    const SDL_Rect inside{0, 0, layout.width, layout.height};
    SDL_RenderFillRect(s.renderer, &inside);
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
    s.inFrame = true;
}

void SdlRenderer::Submit(const DrawList& drawList) {
    State& s = *state_;
    for (const DrawCommand& command : drawList.Commands()) {
        s.Draw(command);
    }
    // Must come before the clips are dropped, because the last shapes still belong under them.
    s.FlushBatch();
    // A list's clips end with it.
    if (!s.clipStack.empty()) {
        s.clipStack.clear();
        s.ApplyClip();
    }
}

// Finishes the frame and shows it. The clip and viewport are reset first, so the copy to the
// window is not confined to the layout.
void SdlRenderer::EndFrame() {
    State& s = *state_;
    SDL_RenderSetClipRect(s.renderer, nullptr);
    SDL_RenderSetViewport(s.renderer, nullptr);
    if (s.window != nullptr) {
        // True only when BeginFrame redirected drawing into the texture; otherwise the picture is
        // already on the window's own target and needs no copy.
        if (s.frameTexture != nullptr && SDL_GetRenderTarget(s.renderer) == s.frameTexture) {
            SDL_SetRenderTarget(s.renderer, nullptr);
            SDL_RenderCopy(s.renderer, s.frameTexture, nullptr, nullptr);
        }
        SDL_RenderPresent(s.renderer);
    } else {
        // SDL queues render commands, and nothing is presented offscreen, so the flush is what
        // puts them into the surface.
        SDL_RenderFlush(s.renderer);
    }
    s.inFrame = false;
    s.hasFrame = true;
}

PixelSize SdlRenderer::OutputSize() const {
    return state_->Layout().Size();
}

PixelRect SdlRenderer::LayoutRect() const {
    return state_->Layout();
}

std::uint32_t SdlRenderer::WindowId() const {
    return state_->window != nullptr ? SDL_GetWindowID(state_->window) : 0;
}

std::optional<PixelRect> SdlRenderer::WindowBounds() const {
    const State& s = *state_;
    if (s.window == nullptr) {
        return std::nullopt;
    }
    // A minimised, maximised or full-screen window has a place and size the user did not give it
    // as an ordinary window, so none are reported.
    const Uint32 flags = SDL_GetWindowFlags(s.window);
    if ((flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) != 0) {
        return std::nullopt;
    }
    PixelRect bounds;
    SDL_GetWindowPosition(s.window, &bounds.x, &bounds.y);
    // Window size in screen coordinates, not renderer pixels, which matches what placeWindow
    // returns.
    SDL_GetWindowSize(s.window, &bounds.width, &bounds.height);
    return bounds;
}

// Copies the picture out of the frame texture or the surface. Use the outputs only when it returns
// true: a failed read has already resized both.
bool SdlRenderer::ReadLastFrame(std::vector<std::uint8_t>& rgba, PixelSize& size) {
    State& s = *state_;
    if (!s.hasFrame) {
        return false;
    }
    SDL_Texture* previousTarget = nullptr;
    if (s.window != nullptr) {
        if (s.frameTexture == nullptr) {
            return false;
        }
        // Reading works on the current target, so the frame texture is made current and the
        // earlier target is put back afterwards.
        previousTarget = SDL_GetRenderTarget(s.renderer);
        SDL_SetRenderTarget(s.renderer, s.frameTexture);
        // The texture's recorded size, not the window's, which may have changed since that frame
        // was drawn.
        size = s.frameSize;
    } else {
        size = {s.surface->w, s.surface->h};
    }
    // Four bytes per pixel with no row padding: 540 x 1170 takes 2,527,200 bytes. Widening before
    // multiplying keeps large sizes from overflowing int.
    rgba.assign(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4, 0);
    const bool read =
        SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), size.width * 4) == 0;
    if (s.window != nullptr) {
        SDL_SetRenderTarget(s.renderer, previousTarget);
    }
    if (!read) {
        Log::Warning("Renderer: could not read the frame back: " + SdlError());
    }
    return read;
}

bool SdlRenderer::CaptureToPng(const std::string& path) {
    std::vector<std::uint8_t> rgba;
    PixelSize size;
    if (!ReadLastFrame(rgba, size)) {
        Log::Error("Screenshot \"" + path + "\" was not written: no finished frame could be read.");
        return false;
    }
    return PngWriter::WriteFile(path, size.width, size.height, rgba);
}

// Uses the same size choice as DrawText but renders nothing, so the label cache is untouched.
// Alpha is not looked at: a fully transparent label is still measured. Without a font, fontPixels
// is filled in and the size stays empty.
SdlRenderer::TextLayout SdlRenderer::LayOutText(const TextCommand& text) {
    TextLayout layout;
    if (text.text.empty() || !(text.fontSize > 0.0f)) {
        return layout;
    }
    layout.fontPixels = state_->FontPixels(text);
    if (const std::optional<PixelSize> size =
            state_->UnwrappedSize(text.text, layout.fontPixels, text.bold)) {
        layout.size = *size;
    }
    return layout;
}

std::size_t SdlRenderer::CachedTextCount() const {
    return state_->textOrder.size();
}

}  // namespace engine
