// SdlRenderer: the Renderer on SDL2 and SDL2_ttf. In Window mode it opens the game's resizable portrait
// window ("Quarrex", 540 x 1170 by default, placed by the caller's chooser on the displays' usable areas)
// and draws through the GPU into a frame texture that is then shown, so the last frame can always be
// captured. In Offscreen mode it draws with SDL's software renderer into an RGBA surface, with no window
// and no display (the headless screenshot uses it). Either way the frame is the portrait layout, letterboxed:
// scaled to fit the surface without stretching and centred, with bars on the rest (Letterbox); OutputSize
// is that layout's size, so the camera and the interface see one fixed shape whatever the window's. Shapes
// and sprites become coloured triangles (the painter it is given paints the sprites); text uses DejaVu Sans,
// regular and bold, with fonts cached per size and rendered labels kept in a bounded least-recently-used
// cache; a best-fit label is measured with the font itself and drawn at the largest size that fits its box.
// Screen pixels, origin top-left; no clock. The application owns the one instance, made by Create.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Letterbox.h"
#include "engine/Renderer.h"
#include "engine/SpritePainter.h"

namespace engine {

struct SdlRendererDef {
    enum class Mode { Window, Offscreen };

    Mode mode = Mode::Window;
    // The window's default size (screen coordinates) or the surface's size (pixels).
    int width = 540;
    int height = 1170;
    // The shape of the layout drawn into the window or surface; none given: the shape of width x height.
    PixelSize layout;
    // Window mode: picks the window's first rectangle (its inside, in screen coordinates) from the usable
    // areas of the displays (the desktop without task bars and docks, primary display first) and the
    // default size. Called again with the areas shrunk by the window's frame once that is known. Unset,
    // the window takes the default size, centred.
    std::function<PixelRect(const std::vector<PixelRect>& usableAreas, PixelSize defaultSize)> placeWindow;
    // Colour of the bars beside the layout.
    Color barColor = Color::Black();
    std::string title = "Quarrex";
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // Rendered labels kept for reuse; the least recently drawn go first.
    std::size_t textCacheCapacity = 512;
    // Paints the sprites' pictures; unset, every sprite is a plain rect in its tint (PlainSpritePainter).
    std::shared_ptr<const SpritePainter> spritePainter;
};

class SdlRenderer : public Renderer {
public:
    // A ready renderer, or nullptr after a log line when SDL, SDL_ttf, the window or the surface could not be
    // set up (the caller then falls back to a NullRenderer). A missing font is no failure: text is not drawn.
    static std::unique_ptr<SdlRenderer> Create(const SdlRendererDef& def);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Renderer. OutputSize is the layout's size on the surface now; the frame is drawn inside it.
    void BeginFrame(const Color& clear) override;
    void Submit(const DrawList& drawList) override;
    void EndFrame() override;
    PixelSize OutputSize() const override;
    bool CaptureToPng(const std::string& path) override;

    // Where the layout sits on the whole surface (pixels, origin top-left).
    PixelRect LayoutRect() const;
    // The window's inside in screen coordinates while it is shown as an ordinary window; nothing in
    // Offscreen mode or while it is minimised, maximised or full-screen (nothing worth keeping).
    std::optional<PixelRect> WindowBounds() const;
    // SDL's id of the window (0 in Offscreen mode), the id its events carry.
    std::uint32_t WindowId() const;

    // The last finished frame as RGBA bytes (the whole surface, bars included), top row first; false when
    // there is none or it cannot be read.
    bool ReadLastFrame(std::vector<std::uint8_t>& rgba, PixelSize& size);

    // A label as it is drawn: the pixel size of its font (after best fit) and the extent of its text at that
    // size on its '\n' lines alone, before any wrapping (so wider than the rect where it wraps).
    struct TextLayout {
        int fontPixels = 0;
        PixelSize size;
    };
    // Lays the label out as drawing it would; an empty size when it draws nothing (no text or font).
    TextLayout LayOutText(const TextCommand& text);

    // Labels currently held in the text cache.
    std::size_t CachedTextCount() const;

private:
    struct State;
    explicit SdlRenderer(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;
};

}  // namespace engine
