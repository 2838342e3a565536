// A frame's worth of events on their way to four receivers: through the queue, with and without a backlog of later
// events in it, against the yardstick of handing them over directly.
#include <benchmark/benchmark.h>

#include "bench/yardstick.h"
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

/// The queue's work for one frame, with a backlog of `state.range(0)` later events waiting in it, taking turns with
/// the same events handed to each receiver directly (see yardstick.h): `ratio` is the queue's time over direct
/// delivery's.
void PostAndDispatch(benchmark::State& state) {
    const auto manager = CreateObject<CEventManager>();
    if (!manager->Init()) return state.SkipWithError("the event manager did not start");
    const auto receiver = CreateObject<CCountingReceiver>();
    for (int priority = 0; priority < kReceivers; ++priority) {
        manager->RegisterReceiverWithPriority({CLASS_OBJECT}, receiver, priority);
    }
    for (int64_t i = 0; i < state.range(0); ++i) manager->PostEventAt({.timestamp = UINT32_MAX});

    const auto direct = CreateObject<CCountingReceiver>();
    const auto throughTheQueue = [&] {
        for (int i = 0; i < kEventsPerFrame; ++i) manager->PostEvent({CLASS_OBJECT});
        manager->Tick();
    };
    const auto directly = [&] {
        for (int i = 0; i < kEventsPerFrame * kReceivers; ++i) manager->DeliverEvent({CLASS_OBJECT}, direct);
    };
    bench::Compare(state, throughTheQueue, {{"direct", directly}});
    state.SetItemsProcessed(receiver->count / kReceivers);
}

BENCHMARK(PostAndDispatch)->ArgName("backlog")->Arg(0)->Arg(10'000)->UseManualTime();

}  // namespace
}  // namespace ormo
