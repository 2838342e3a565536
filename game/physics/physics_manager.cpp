#include "game/physics/physics_manager.h"

#include "engine/core/io/path.h"
#include "game/base/data/data_loader.h"

namespace zb_skateboarding {

bool CPhysicsManager::Init(std::string_view xmlFolder) {
    const OrmoPtr<CDataLoader> loader = MakeDataLoader();
    CVariableParser& variables = loader->GetVariables();
#define ZB_BIND(name) variables.Bind(#name, name);
    ZB_PHYSICS_SCALARS(ZB_BIND)
    ZB_BIND(m_vGrindSnapToOffset)
#undef ZB_BIND
    loader->LoadVariablesFile(AppendPathFwd(xmlFolder, "physics.xml"));
    return true;
}

}  // namespace zb_skateboarding
