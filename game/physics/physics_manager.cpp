#include "game/physics/physics_manager.h"

#include "engine/core/io/path.h"
#include "game/base/data/data_loader.h"

namespace zb_skateboarding {
namespace {

/// A kilometre, or a kilometre a second: thirty times the largest tunable (3,000), and small enough that the body's
/// sums of squares keep float's precision.
constexpr float kLargestTunable = 100'000;
constexpr CVariableParser::Range kTunableRange{-kLargestTunable, kLargestTunable};

}  // namespace

bool CPhysicsManager::Init(std::string_view xmlFolder) {
    const OrmoPtr<CDataLoader> loader = MakeDataLoader();
    CVariableParser& variables = loader->GetVariables();
#define ZB_BIND(name) variables.Bind(#name, name, kTunableRange);
    ZB_PHYSICS_SCALARS(ZB_BIND)
    ZB_BIND(m_vGrindSnapToOffset)
#undef ZB_BIND
    // Shipped data: a fault in it is fatal.
    (void)loader->LoadVariablesFile(AppendPathFwd(xmlFolder, "physics.xml"));
    return true;
}

}  // namespace zb_skateboarding
