/*
 * Keeps the one table of event script makers in a function-local static, built on first use, with
 * separate ways in for reading and filling.
 */
#include "engine/core/event/event_script_factory.h"

#include "engine/core/system/kind_table.h"

namespace ormo {
namespace {

CKindTable<EventScriptFactory>& GetTable() {
    static CKindTable<EventScriptFactory> table("the table of event scripts");
    return table;
}

}  // namespace

const EventScriptFactory& GetEventScriptFactory() {
    return GetTable().Read();
}

EventScriptFactory& GetEventScriptFactoryToFill() {
    return GetTable().Fill();
}

}  // namespace ormo
