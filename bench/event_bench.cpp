// A frame's worth of events on their way to four receivers: through the queue, with and without a backlog of later
// events in it, against the yardstick of handing them over directly.
#include <benchmark/benchmark.h>

#include "engine/core/event/event_manager.h"

namespace ormo {
namespace {

constexpr int kEventsPerFrame = 64;
constexpr int kReceivers = 4;

class CCountingReceiver : public virtual IEventReceiver {
public:
    int32_t OnEvent(const Event&) override {
        ++count;
        return kEventPassed;
    }

    int64_t count = 0;
};

void DeliverDirectly(benchmark::State& state) {
    const auto manager = GetSystemPtr<CEventManager>();
    const auto receiver = CreateObject<CCountingReceiver>();
    for (auto _ : state) {
        for (int i = 0; i < kEventsPerFrame * kReceivers; ++i) manager->DeliverEvent({CLASS_OBJECT}, receiver);
    }
    state.SetItemsProcessed(receiver->count / kReceivers);
}

void PostAndDispatch(benchmark::State& state) {
    const auto manager = CreateObject<CEventManager>();
    manager->Init();
    const auto receiver = CreateObject<CCountingReceiver>();
    for (int priority = 0; priority < kReceivers; ++priority) {
        manager->RegisterReceiverWithPriority({CLASS_OBJECT}, receiver, priority);
    }
    for (int64_t i = 0; i < state.range(0); ++i) manager->PostEventAt({.timestamp = UINT32_MAX});

    for (auto _ : state) {
        for (int i = 0; i < kEventsPerFrame; ++i) manager->PostEvent({CLASS_OBJECT});
        manager->Tick();
    }
    state.SetItemsProcessed(receiver->count / kReceivers);
}

BENCHMARK(DeliverDirectly);
BENCHMARK(PostAndDispatch)->ArgName("backlog")->Arg(0)->Arg(10'000);

}  // namespace
}  // namespace ormo
