/*
 * Keeps the pointer to the running application's environment.
 */
#include "game/base/game_env.h"

namespace zb_skateboarding {
namespace {

IGameEnv* g_env = nullptr;

}  // namespace

IGameEnv* FindEnv() {
    return g_env;
}

IGameEnv& Env() {
    // Needs an environment set by SetEnv; FindEnv allows for null.
    return *g_env;
}

void SetEnv(IGameEnv* env) {
    g_env = env;
}

}  // namespace zb_skateboarding
