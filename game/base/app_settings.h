/// The application's plain values: what the command line, "datapath.xml", "points.xml" and the menus have set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/container/sorted_vector_map.h"

namespace zb_skateboarding {

struct AppSwitches {
    bool windowed = false;
    bool sound = true;
    bool mouse = true;
    bool playback = false;
    bool record = false;
    bool timeDemo = false;
    bool intro = true;
    bool menus = true;
    bool drawSplines = false;
    bool debugDraw = false;
    bool noBalance = false;
    bool eventLog = false;
    bool cheatKeys = false;
    bool debugKeys = false;
    bool powerUpLevel = false;
    int32_t tourIndex = 0;
};

/// The folders end in a separator.
struct DataPaths {
    std::string m_strArtPath = "assets/";
    std::string m_strAudioPath = "assets/";
    std::string m_strXMLPath = "assets/";
    std::string m_strCameraDefault = "assets//worlds//boardwalk//camera//default_npc_cam.dff";
};

/// What the menus, the challenges and the application tell each other.
struct AppFlags {
    bool paused = false;
    bool resumeOnActivation = false;  ///< The pause was a quiet one, which regaining the focus ends.
    bool pauseSubMenu = false;        ///< A pause popup has handed over to the challenge list or the trick book.
    bool levelComplete = false;       ///< A level was unlocked during play; the in-game menu offers it.
    bool creditsPending = false;      ///< The final challenge was won; the credits play the ending.
};

/// Set during a level's intro, cleared by the next level.
struct CheatFlags {
    bool megaOllie = false;
    bool molassesTime = false;
    bool spinCycle = false;
};

/// What "score" elements give each trick, by its id.
struct ScoreTables {
    ormo::SortedVectorMap<int32_t, float> points;
    ormo::SortedVectorMap<int32_t, float> bonus;  ///< For each second held, or each half turn of an ollie.
};

}  // namespace zb_skateboarding
