// Fuzzes the remote tuning values: any document (and any bytes that are not one) must leave
// every value either its default or a value inside its checks, never a crash.
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/remote/RemoteConfigsManager.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace Game::Remote;

namespace {

class DocumentSource final : public IRemoteConfigSource {
public:
    explicit DocumentSource(Engine::Json document) : _document(std::move(document)) {}
    bool IsReady() const override { return true; }
    const Engine::Signal<>& OnUpdated() const override { return _updated; }
    const Engine::Json* GetValue(std::string_view key) const override {
        auto it = _document.find(std::string(key));
        return it == _document.end() ? nullptr : &*it;
    }
    void Poll() override {}

private:
    Engine::Json _document;
    Engine::Signal<> _updated;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    std::string error;
    std::optional<Engine::Json> document =
        Engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), "remote", error);
    if (!document) {
        if (error.rfind("remote: /", 0) != 0) {
            std::abort(); // every refusal names the document and a pointer
        }
        return 0;
    }
    if (!document->is_object()) {
        return 0;
    }
    DocumentSource source(std::move(*document));
    RemoteConfigsManager manager(source, 0.5f);
    manager.Initialize();
    manager.Tick();
    const float values[] = {manager.JoystickSensitivity(), manager.HeroSpeedMultiplier(),
                            manager.RageMultiplier(), manager.HeroStartHealthMultiplier()};
    for (float v : values) {
        if (!std::isfinite(v)) {
            std::abort();
        }
    }
    if (manager.HeroStartHealthMultiplier() * 0.5f >= 1.f) {
        std::abort(); // the hero would evolve before the start
    }
    manager.Dispose();
    return 0;
}
