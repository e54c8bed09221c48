// Dear ImGui over the GL ES 3 context: the event filter, the frame and the panels' windows.
#include "engine/devui/DevUi.h"

#include "engine/core/Log.h"
#include "engine/devui/DevPanelRegistry.h"
#include "engine/frame/FrameLoop.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

namespace Engine {

// Connects Dear ImGui to the window, the renderer and the frame loop. Initialize must succeed
// before anything happens; from then on events arrive through the filter, panels tick in the input
// phase and Draw runs as an overlay pass. The open flag and the shown flags live in the panel
// registry, which event handling and drawing both consult, so this class keeps only whether it
// started.
DevUi::DevUi(Application& application, DevPanelRegistry& panels)
    : _application(application), _panels(panels) {}

DevUi::~DevUi() {
    // Without a successful Initialize there is no context or backend to shut down.
    if (!_initialized) {
        return;
    }
    // The filter captures this, so it goes first; the backends then shut down while their context
    // still exists.
    _application.SetEventFilter({});
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DevUi::Initialize(FrameLoop& loop) {
    Renderer* renderer = _application.GetRenderer();
    // Checked before any context is created, so a headless run leaves nothing behind.
    if (!renderer || !_application.Window()) {
        return false;
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // No imgui.ini in the working folder: the overlay opens the same way every time.
    io.IniFilename = nullptr;
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(_application.Window(), _application.GLContext()) ||
        !ImGui_ImplOpenGL3_Init("#version 300 es")) {
        Log::Error("Developer overlay: Dear ImGui could not start on this window; F9 does nothing");
        ImGui::DestroyContext();
        return false;
    }
    _initialized = true;
    _application.SetEventFilter([this](const SDL_Event& event) { return HandleEvent(event); });
    renderer->AddOverlayPass([this](Vec2i size) { Draw(size); }, OverlayOrder);
    loop.AddHook(FramePhase::Input, [this](float, float unscaled) { _panels.Tick(unscaled); });
    return true;
}

bool DevUi::HandleEvent(const SDL_Event& event) {
    // Key repeats are ignored, or holding F9 would flicker the overlay open and closed.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F9 && event.key.repeat == 0) {
        _panels.ToggleOpen();
        return true;
    }
    if (event.type == SDL_KEYUP && event.key.keysym.sym == SDLK_F9) {
        // The release is swallowed too, so the game never sees a key-up without its key-down.
        return true;
    }
    if (!_panels.IsOpen()) {
        return false;
    }
    // Dear ImGui gets the event even when the game will also receive it; the capture flags below
    // only decide whether the game is kept from it.
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        return io.WantCaptureKeyboard;
    default:
        // Window, quit and device events belong to everyone.
        return false;
    }
}

void DevUi::Draw(Vec2i) {
    if (!_panels.IsOpen()) {
        return;
    }
    // The backends go first: they supply the display size, time and input that ImGui::NewFrame
    // reads.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    if (ImGui::BeginMainMenuBar()) {
        ImGui::TextUnformatted("Developer (F9)");
        if (ImGui::BeginMenu("Panels")) {
            for (IDevPanel* panel : _panels.Panels()) {
                const std::string name = panel->Name();
                bool shown = _panels.IsShown(name);
                // MenuItem flips the local flag and returns true on a click, so the registry is
                // written only on a change.
                if (ImGui::MenuItem(name.c_str(), nullptr, &shown)) {
                    _panels.SetShown(name, shown);
                }
            }
            ImGui::EndMenu();
        }
        ImGui::EndMainMenuBar();
    }
    // Staggers first positions so title bars stay visible: shown panels start at y = 30, 70, 110
    // and so on. FirstUseEver leaves windows alone once the user has moved them.
    float y = 30.f;
    for (IDevPanel* panel : _panels.Panels()) {
        const std::string name = panel->Name();
        bool shown = _panels.IsShown(name);
        if (!shown) {
            continue;
        }
        ImGui::SetNextWindowPos(ImVec2(10.f, y), ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowSize(ImVec2(420.f, 300.f), ImGuiCond_FirstUseEver);
        y += 40.f;
        // Begin returns false for a collapsed window, which skips the panel's drawing, but End
        // must be called either way.
        if (ImGui::Begin(name.c_str(), &shown)) {
            panel->Draw();
        }
        ImGui::End();
        // The window's close button clears the local flag; without writing it back the panel would
        // reopen next frame.
        if (!shown) {
            _panels.SetShown(name, false);
        }
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace Engine
