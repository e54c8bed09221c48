// Timer and routine bookkeeping. Entries are only marked dead while a pass runs, so callbacks
// may start or cancel timers freely.
#include "engine/time/Timers.h"

#include <algorithm>
#include <vector>

namespace Engine {

// Keeps each started routine as an entry with its own step position and moves the entries forward
// once per Update pass. Add numbers an entry and returns a Subscription that refers to the core
// only weakly; Unsubscribe takes that number back. Entries are addressed by index during a pass,
// because callbacks can append to the vector and move its storage. Removal therefore waits for the
// end of the pass, before the frame number goes up.
struct Timers::Core final : Detail::SubscriptionSource {
    struct Entry {
        uint64_t id;
        TimeKind kind;
        std::vector<Routine::Step> steps;
        size_t step = 0;
        float waited = 0.f;
        uint64_t createdInFrame = 0;
        bool alive = true;
    };
    std::vector<Entry> entries;
    uint64_t nextId = 1;
    uint64_t frame = 0;
    bool updating = false;

    // Ids count up and are not reused, so an id whose entry has already finished and been removed
    // matches nothing.
    void Unsubscribe(uint64_t id) override {
        for (auto& e : entries) {
            if (e.id == id) {
                e.alive = false;
            }
        }
        // Compacting in the middle of a pass would shift the entries under the indices that Update
        // and Advance hold.
        if (!updating) {
            Compact();
        }
    }
    void Compact() {
        std::erase_if(entries, [](const Entry& e) { return !e.alive; });
    }

    Subscription Add(std::shared_ptr<Core>& self, std::vector<Routine::Step> steps, TimeKind kind) {
        const uint64_t id = nextId++;
        entries.push_back({id, kind, std::move(steps), 0, 0.f, frame, true});
        return Subscription(std::weak_ptr<Detail::SubscriptionSource>(self), id);
    }

    // Runs the entry's steps as far as the elapsed time allows. Returns false when finished.
    bool Advance(size_t index, float dt) {
        float budget = dt;
        // Tested again after every step, since an action or condition may cancel its own routine;
        // the remaining steps then do not run.
        while (entries[index].alive && entries[index].step < entries[index].steps.size()) {
            // Copy the step: actions may add entries and reallocate the vector.
            const Routine::Step step = entries[index].steps[entries[index].step];
            switch (step.kind) {
            case Routine::Step::Kind::Wait:
                entries[index].waited += budget;
                budget = 0.f;
                if (entries[index].waited + 1e-6f < step.seconds) {
                    return true;
                }
                // Time left over goes to the next step, so long frames do not stretch a sequence.
                // With waits of 0.1 and 0.1 and a dt of 0.25, the first leaves 0.15, the second
                // 0.05, and both finish in this pass.
                budget = entries[index].waited - step.seconds;
                entries[index].waited = 0.f;
                break;
            case Routine::Step::Kind::Do:
                // Moved on before the call, so the step already counts as done while its action
                // runs; continue then skips the shared increment below.
                entries[index].step++;
                if (step.action) {
                    step.action();
                }
                continue;
            case Routine::Step::Kind::WaitUntil:
                if (step.condition && !step.condition()) {
                    return true;
                }
                break;
            case Routine::Step::Kind::NextFrame:
                if (entries[index].createdInFrame == frame) {
                    return true;
                }
                break;
            }
            entries[index].step++;
        }
        return false;
    }
};

Timers::Timers() : _core(std::make_shared<Core>()) {}
Timers::~Timers() = default;

Subscription Timers::After(float seconds, std::function<void()> action, TimeKind kind) {
    return Start(Routine().Wait(seconds).Do(std::move(action)), kind);
}

Subscription Timers::NextFrame(std::function<void()> action) {
    return Start(Routine().NextFrame().Do(std::move(action)), TimeKind::Unscaled);
}

Subscription Timers::Start(Routine routine, TimeKind kind) {
    return _core->Add(_core, routine.Steps(), kind);
}

void Timers::Update(float scaledDeltaTime, float unscaledDeltaTime) {
    // A callback may destroy the Timers object; this reference keeps the core alive until the pass
    // ends, so use the local from here on, not the member.
    std::shared_ptr<Core> core = _core;
    core->updating = true;
    const size_t count = core->entries.size();
    for (size_t i = 0; i < count; ++i) {
        // An entry started between two passes sits one out as well: started while frame is 8, it
        // is skipped in pass 8 and first receives time in pass 9.
        if (!core->entries[i].alive || core->entries[i].createdInFrame == core->frame) {
            continue;
        }
        const float dt = core->entries[i].kind == TimeKind::Scaled ? scaledDeltaTime : unscaledDeltaTime;
        if (!core->Advance(i, dt)) {
            core->entries[i].alive = false;
        }
    }
    core->updating = false;
    core->Compact();
    // Entries made during this frame carry this number and start counting with the next pass.
    ++core->frame;
}

// Dead entries stay in the vector until a pass ends, so its size would count too many.
size_t Timers::ActiveCount() const {
    return size_t(
        std::count_if(_core->entries.begin(), _core->entries.end(), [](const auto& e) { return e.alive; }));
}

} // namespace Engine
